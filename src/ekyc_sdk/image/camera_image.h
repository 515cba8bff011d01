#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace ekyc_sdk {

// What a camera frame's bytes hold. Phones deliver YUV 4:2:0 (three planes, planar or with
// interleaved chroma) or BGRA 8888 (one plane).
enum class ImageFormatGroup { unknown, yuv420, bgra8888, jpeg, nv21 };

struct Plane {
    QByteArray bytes;                 // implicitly shared: copying a frame does not copy pixels
    int bytesPerRow = 0;
    std::optional<int> bytesPerPixel;
    std::optional<int> width;
    std::optional<int> height;
};

// One frame of a camera's frame stream.
struct CameraImage {
    ImageFormatGroup format = ImageFormatGroup::unknown;
    int width = 0;
    int height = 0;
    std::vector<Plane> planes;
};

enum class CameraLensDirection { front, back, external };

// The camera a validator works with: which way it looks and how its sensor is turned.
struct CameraDescription {
    QString name;
    CameraLensDirection lensDirection = CameraLensDirection::back;
    int sensorOrientation = 0;        // degrees: 0, 90, 180 or 270
};

QString formatGroupName(ImageFormatGroup group);

} // namespace ekyc_sdk
