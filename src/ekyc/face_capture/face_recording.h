#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "platform/camera_service.h"

namespace ekyc {

// How starting a face screen's recording went.
enum class RecordingStart {
    started,
    noCamera,          // no initialised camera: the toast "Lỗi, không tìm thấy camera"
    alreadyRecording,  // nothing to do
    failed,            // the camera refused: the toast "Lỗi, không quay được video"
};

// Starts recording on `controller` (may be null); a refusal is printed. Only the controller is
// touched after the wait, so the screen may go meanwhile.
QCoro::Task<RecordingStart> startFaceRecording(std::shared_ptr<CameraController> controller);

// Stops the recording of `controller` (may be null): the video file, or none when the camera gave
// none (a refusal is printed).
QCoro::Task<std::optional<QString>> stopFaceRecording(std::shared_ptr<CameraController> controller);

} // namespace ekyc
