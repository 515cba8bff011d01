/*
 * Turns the camera controller's video start and stop into coroutines that report through their
 * result: a std::exception from the camera is caught here and becomes `failed` or nullopt, so
 * callers need no try block for it.
 */
#include "face_capture/face_recording.h"

#include "helpers/console.h"

namespace ekyc {

// `controller` is taken by value, so the coroutine's frame keeps its own shared_ptr and the
// controller stays alive across the wait even when the caller drops its copy.
QCoro::Task<RecordingStart> startFaceRecording(std::shared_ptr<CameraController> controller)
{
    if (!controller || !controller->isInitialized()) co_return RecordingStart::noCamera;
    if (controller->isRecordingVideo()) co_return RecordingStart::alreadyRecording;
    try {
        co_await controller->startVideoRecording();
        co_return RecordingStart::started;
    } catch (const std::exception &error) {
        console(QStringLiteral("Video recording error ") + QString::fromUtf8(error.what()));
    }
    co_return RecordingStart::failed;
}

QCoro::Task<std::optional<QString>> stopFaceRecording(std::shared_ptr<CameraController> controller)
{
    if (!controller) co_return std::nullopt;
    try {
        // The await sits inside the try, because an exception from the stop surfaces when this
        // coroutine resumes.
        co_return co_await controller->stopVideoRecording();
    } catch (const std::exception &error) {
        console(QStringLiteral("Video recording error ") + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

} // namespace ekyc
