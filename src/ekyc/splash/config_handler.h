#pragma once
#include <QCoro/QCoroTask>
#include <QVariant>

namespace ekyc {

class ModuleContext;
class StepOneSetup;

// The handler of the host's "config" channel: "set_config" stores the configuration in the
// context's AppConfig, hands the partner code to step one and opens the start route the host
// names. Throws HostChannelError (stores nothing, opens nothing) when the argument is not a JSON
// object or a key has the wrong JSON type.
QCoro::Task<QVariant> handleConfigCall(ModuleContext &context, StepOneSetup &stepOne, QString method,
                                       QVariant argument);

// Installs handleConfigCall on the context's "config" channel.
void installConfigHandler(ModuleContext &context);

} // namespace ekyc
