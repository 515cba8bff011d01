/*
 * Sends the capture result to the host, waits for its reply and reduces that reply to one of four
 * answers, a failed call included.
 */
#include "capture/close_capture.h"

#include "context/module_context.h"
#include "helpers/console.h"
#include "platform/host_channels.h"

namespace ekyc {

QCoro::Task<CaptureAnswer> closeCapture(ModuleContext &context, QByteArray hostData)
{
    QVariant answer;
    try {
        answer = co_await context.channels().invokeMethod(QStringLiteral("close"), QStringLiteral("close_capture"),
                                                          QString::fromUtf8(hostData));
    } catch (const HostChannelError &error) {
        console(QStringLiteral("close_capture failed: ") + error.code());
        co_return CaptureAnswer::none;
    }
    // Going through text makes a boolean true and the string "true" equal. The comparison is
    // case-sensitive, so "True" ends up as other.
    const QString text = answer.toString();
    if (text == QLatin1String("true")) co_return CaptureAnswer::close;
    if (text == QLatin1String("false")) co_return CaptureAnswer::retry;
    co_return CaptureAnswer::other;
}

} // namespace ekyc
