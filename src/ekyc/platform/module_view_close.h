#pragma once
#include <QCoro/QCoroTask>

namespace ekyc {

class ModuleContext;

// Closes the module's view the platform's way: on iOS the host is asked first ("close" on the
// "close" channel with {"data": "EKyc Closing"}) and the view closes only when it answers "true";
// elsewhere the view closes at once. A failed call is printed and the view stays.
QCoro::Task<void> closeModuleView(ModuleContext &context);

} // namespace ekyc
