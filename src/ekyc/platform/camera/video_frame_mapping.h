#pragma once
#include <QVideoFrame>
#include <optional>

#include "image/camera_image.h"

namespace ekyc {

// The camera frame of a Qt video frame. YUV 4:2:0 (I420, YV12, NV12, NV21) and BGRA/BGRX frames
// are copied plane by plane straight from the mapped memory, keeping the driver's row strides;
// chroma planes of NV12/NV21 keep their interleaving (two bytes a pixel), as on Android. Other
// formats are converted to BGRA 8888. None when the frame cannot be mapped.
std::optional<ekyc_sdk::CameraImage> cameraImageFromVideoFrame(QVideoFrame frame);

} // namespace ekyc
