#pragma once
#include <QCoro/QCoroTask>
#include <QByteArray>

namespace ekyc {

class ModuleContext;

// What the host answered to "close_capture".
enum class CaptureAnswer {
    close,    // "true": the host has what it needs; the module's capture is over
    retry,    // "false": the host wants another attempt
    other,    // any other value
    none,     // the call failed (no host handler, a platform error)
};

// Hands the capture result (capturehostdata) to the host: method "close_capture" on the channel
// "close", the JSON as text. Never throws; a failed call is CaptureAnswer::none. When the module
// ends before the host answers, the wait ends with it and the caller never resumes.
QCoro::Task<CaptureAnswer> closeCapture(ModuleContext &context, QByteArray hostData);

} // namespace ekyc
