#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "image/camera_image.h"
#include "utils/sdk_config.h"

namespace ekyc_sdk {

// The package's RGBA image is a QImage in QImage::Format_RGBA8888: one 32-bit word per pixel,
// rows packed (pixel (x, y) at word y × width + x), red in bits 0–7 … alpha in bits 24–31 on a
// little-endian machine. A null QImage stands for "no image".
using RgbaImage = QImage;

// A frame that cannot be converted: missing strides or sizes, planes shorter than stated.
class ImageConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ImageUtils {
public:
    // YUV 4:2:0 and BGRA 8888 frames; std::nullopt for any other format group.
    static std::optional<RgbaImage> convertCameraImage(const CameraImage &frame);
    // Three planes (Y, U, V); U and V are both addressed with plane 1's row and pixel strides.
    // Luma rows are read with plane 0's bytesPerRow when it exceeds the width (padded rows).
    static RgbaImage convertYUV420ToImage(const CameraImage &frame);
    static std::uint32_t yuv2rgb(int y, int u, int v);
    // Plane 0 holds B, G, R, A bytes; its own width and height give the image size.
    static RgbaImage convertBGRA8888ToImage(const CameraImage &frame);
    // The part of the image under the guide window of sdkConfig (preview scaled to cover the screen).
    static RgbaImage cropImage(const RgbaImage &image, const SdkConfig &sdkConfig);
    static QRect cropRect(QSize imageSize, const SdkConfig &sdkConfig); // before clamping
    // Scales to cover width × height with the aspect ratio kept (nearest neighbour).
    static RgbaImage resize(const RgbaImage &image, int width, int height);

    // The image library's operations the package builds on.
    static RgbaImage createImage(int width, int height);
    static RgbaImage copyCrop(const RgbaImage &image, int x, int y, int width, int height);
    // The rectangle copyCrop copies: origin clamped into the image, size cut at its right and
    // bottom edges; an empty rectangle when nothing is left.
    static QRect clampedRect(QSize imageSize, int x, int y, int width, int height);
    static RgbaImage copyResize(const RgbaImage &image, int width, int height); // nearest neighbour
    static RgbaImage copyRotate(const RgbaImage &image, int degreesClockwise);
    // JPEG bytes to an RGBA image with the EXIF orientation applied; a null image when undecodable.
    static RgbaImage decodeJpg(const QByteArray &bytes);
    static QByteArray encodeJpg(const RgbaImage &image, int quality = 100);
};

} // namespace ekyc_sdk
