#pragma once
#include <QCoro/QCoroTask>
#include <QVariant>

namespace ekyc {

// The handler of the host's "config" channel: "set_config" stores the configuration and opens
// the start route the host names. Throws HostChannelError (stores nothing, opens nothing) when
// the argument is not a JSON object or a key has the wrong JSON type.
QCoro::Task<QVariant> handleConfigCall(const QString &method, const QVariant &argument);

// Installs handleConfigCall on the "config" channel.
void installConfigHandler();

} // namespace ekyc
