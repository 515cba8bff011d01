/*
 * Off iOS the coroutine finishes without suspending; on iOS it awaits the host's answer and turns
 * a failed call into a console line, so callers see no HostChannelError.
 */
#include "platform/module_view_close.h"

#include <QVariantMap>

#include "context/module_context.h"
#include "helpers/console.h"
#include "platform/host_channels.h"
#include "platform/platform_info.h"
#include "platform/view_closer.h"

namespace ekyc {

QCoro::Task<void> closeModuleView(ModuleContext &context)
{
    if (!context.platform().isIOS()) {
        context.viewCloser().closeView();
        co_return;
    }
    try {
        QVariantMap argument;
        argument.insert(QStringLiteral("data"), QStringLiteral("EKyc Closing"));
        const QVariant answer =
            co_await context.channels().invokeMethod(QStringLiteral("close"), QStringLiteral("close"), argument);
        // A boolean true passes too, since QVariant converts it to this text; an empty answer
        // leaves the view open.
        if (answer.toString() == QLatin1String("true")) context.viewCloser().closeView();
    } catch (const HostChannelError &error) {
        console(QStringLiteral("Closing through the host failed: ") + error.code());
    }
}

} // namespace ekyc
