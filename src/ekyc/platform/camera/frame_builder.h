#pragma once
#include <QImage>

#include "image/camera_image.h"

namespace ekyc {

// The frame layouts phones deliver: Android's YUV 4:2:0 with separate chroma planes or with
// interleaved chroma (NV21 memory, both chroma planes two bytes a pixel), and iOS's BGRA 8888.
enum class FrameLayout { yuv420Planar, yuv420Interleaved, bgra8888 };

FrameLayout frameLayoutFromName(const QString &name, bool *ok = nullptr);
QString frameLayoutName(FrameLayout layout);

// Turns a picture (already in the orientation the sensor delivers) into a camera frame of the
// picture's size. rowPadding adds that many bytes at the end of every row of every plane, as
// drivers that align rows do. Colours use the full-range BT.601 matrix the frame conversion
// inverts. Odd sizes round the chroma planes up.
ekyc_sdk::CameraImage buildCameraImage(const QImage &picture, FrameLayout layout, int rowPadding = 0);

// The upright picture covering `size`: scaled to cover it with its aspect ratio kept, centred, cut.
QImage coverPicture(const QImage &picture, QSize size);

// The sensor's view of an upright picture: turned anticlockwise by the sensor orientation, so
// that turning the frame clockwise by that angle makes it upright again.
QImage sensorPicture(const QImage &upright, int sensorOrientation);

} // namespace ekyc
