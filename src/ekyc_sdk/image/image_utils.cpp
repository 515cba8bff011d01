/*
 * Converts camera frames to RGBA8888 pictures and crops, resizes, rotates, decodes and encodes
 * them. Frame conversion first has the planes checked, which throws for a malformed frame, and
 * then fills a fresh picture. The guide window is worked out from the screen layout in picture
 * pixels and clamped to the picture before it is copied. The picture operations report empty input
 * or an empty result with a null image rather than an exception. No state is kept between calls.
 */
#include "image_utils.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

#include "image/frame_planes.h"
#include "image/yuv420_converter.h"

namespace ekyc_sdk {

namespace {

int clampByte(double value) { return static_cast<int>(std::clamp(value, 0.0, 255.0)); }

} // namespace

// Two different failures: an unsupported format gives nullopt, while a supported format with bad
// planes throws.
std::optional<RgbaImage> ImageUtils::convertCameraImage(const CameraImage &frame)
{
    switch (frame.format) {
    case ImageFormatGroup::yuv420: return convertYUV420ToImage(frame);
    case ImageFormatGroup::bgra8888: return convertBGRA8888ToImage(frame);
    default: return std::nullopt;
    }
}

std::uint32_t ImageUtils::yuv2rgb(int y, int u, int v)
{
    // Integer products, double divisions and sums left to right, rounding halves away from zero.
    const int r = static_cast<int>(std::round(y + static_cast<double>(v * 1436) / 1024 - 179));
    const int g = static_cast<int>(std::round(y - static_cast<double>(u * 46549) / 131072 + 44
                                              - static_cast<double>(v * 93604) / 131072 + 91));
    const int b = static_cast<int>(std::round(y + static_cast<double>(u * 1814) / 1024 - 227));
    // Red sits in the lowest byte, which gives R, G, B, A in memory on a little-endian machine.
    // For y = u = v = 128 the sums are 128.5, 126.13 and 127.75, so the pixel is (129, 126, 128),
    // packed as 0xFF807E81.
    return 0xFF000000u | (static_cast<std::uint32_t>(clampByte(b)) << 16)
         | (static_cast<std::uint32_t>(clampByte(g)) << 8) | static_cast<std::uint32_t>(clampByte(r));
}

RgbaImage ImageUtils::convertYUV420ToImage(const CameraImage &frame)
{
    const yuv420::Planes planes = checkedYuv420Planes(frame);
    RgbaImage image = createImage(frame.width, frame.height);
    // The picture is new and unshared, so bits() makes no copy.
    yuv420::convert(planes, reinterpret_cast<std::uint32_t *>(image.bits()));
    return image;
}

RgbaImage ImageUtils::convertBGRA8888ToImage(const CameraImage &frame)
{
    const BgraPlane plane = checkedBgraPlane(frame);
    // Row by row rather than through a QImage over the plane: Qt steps from row to row in whole
    // 32-bit words, which misreads rows whose stride is not a multiple of 4.
    RgbaImage image = createImage(plane.width, plane.height);
    // RGBA8888 rows have no padding in a QImage, so the packed output fills the picture exactly.
    bgraRowsToRgba(plane, 0, plane.height, reinterpret_cast<std::uint32_t *>(image.bits()));
    return image;
}

// Maps the mask from screen to picture coordinates, taking the picture as scaled to fill the
// screen and centred, with the overhang cut off. The result may reach outside the picture; callers
// clamp it.
QRect ImageUtils::cropRect(QSize imageSize, const SdkConfig &sdkConfig)
{
    const double sW = sdkConfig.screenSize.width(), sH = sdkConfig.screenSize.height();
    const double mx = sdkConfig.maskView.left, my = sdkConfig.maskView.top;
    const double mw = sdkConfig.maskView.width, mh = sdkConfig.maskView.height;
    const double iW = imageSize.width(), iH = imageSize.height();
    // The screen's aspect ratio divided by the picture's; below 1 the picture is relatively wider.
    const double r = (sW / sH) * (iH / iW);
    double fx, fy, fw, fh;
    if (r < 1) { // wider than the screen: cut left and right
        // Screen 400 × 800, picture 720 × 1280: the scaled width is 450, so 25 are hidden on each
        // side. A mask at left 40, width 320 gives x = 65 ÷ 450 × 720 = 104 and width 512.
        const double scaledWidth = sH * iW / iH;
        fx = (mx + (scaledWidth - sW) / 2) / scaledWidth;
        fy = my / sH;
        fw = mw / scaledWidth;
        fh = mh / sH;
    } else {     // taller (or not a number): cut top and bottom
        const double scaledHeight = sW * iH / iW;
        fx = mx / sW;
        fy = (my + (scaledHeight - sH) / 2) / scaledHeight;
        fw = mw / sW;
        fh = mh / scaledHeight;
    }
    // Converting NaN, infinity or an out-of-range double to int is undefined, so the first two
    // become 0 and large values are limited first. A zero-sized screen or picture can lead here.
    auto toInt = [](double v) {
        const double rounded = std::round(v);
        return std::isfinite(rounded) ? static_cast<int>(std::clamp(rounded, -1e9, 1e9)) : 0;
    };
    return QRect(toInt(fx * iW), toInt(fy * iH), toInt(fw * iW), toInt(fh * iH));
}

RgbaImage ImageUtils::cropImage(const RgbaImage &image, const SdkConfig &sdkConfig)
{
    const QRect rect = cropRect(image.size(), sdkConfig);
    return copyCrop(image, rect.x(), rect.y(), rect.width(), rect.height());
}

// Keeps the aspect ratio and covers the requested box: one side matches it and the other may be
// longer. 1280 × 720 into 224 × 224 gives 398 × 224, so a caller needing the exact size must still
// crop.
RgbaImage ImageUtils::resize(const RgbaImage &image, int width, int height)
{
    if (image.isNull())
        return {};
    const double ratio = static_cast<double>(image.width()) / image.height();
    int newWidth, newHeight;
    if (ratio >= static_cast<double>(width) / height || std::isnan(ratio)) {
        newHeight = height;
        newWidth = static_cast<int>(std::round(height * ratio));
    } else {
        newWidth = width;
        newHeight = static_cast<int>(std::round(static_cast<double>(image.height()) / image.width() * width));
    }
    return copyResize(image, newWidth, newHeight);
}

// The pixels are uninitialised; whoever calls this must write all of them.
RgbaImage ImageUtils::createImage(int width, int height)
{
    RgbaImage image(width, height, QImage::Format_RGBA8888);
    return image;
}

RgbaImage ImageUtils::copyCrop(const RgbaImage &image, int x, int y, int width, int height)
{
    if (image.isNull())
        return {};
    // Clamping first matters because QImage::copy would fill any area outside the picture with
    // blank pixels.
    const QRect rect = clampedRect(image.size(), x, y, width, height);
    return rect.isEmpty() ? RgbaImage() : image.copy(rect);
}

// The corner is moved inside first, then the size is cut to what remains. In a picture 640 wide, x
// = 600 with width 100 keeps 40 columns, while x = −20 moves to 0 and keeps all 100.
QRect ImageUtils::clampedRect(QSize imageSize, int x, int y, int width, int height)
{
    if (imageSize.isEmpty())
        return {};
    x = std::clamp(x, 0, imageSize.width() - 1);
    y = std::clamp(y, 0, imageSize.height() - 1);
    width = std::min(width, imageSize.width() - x);
    height = std::min(height, imageSize.height() - y);
    if (width <= 0 || height <= 0)
        return {};
    return QRect(x, y, width, height);
}

RgbaImage ImageUtils::copyResize(const RgbaImage &image, int width, int height)
{
    if (image.isNull() || width <= 0 || height <= 0)
        return {};
    // The loop below moves whole 32-bit pixels, so the source must have the same layout as the
    // result.
    const RgbaImage source = image.format() == QImage::Format_RGBA8888 ? image
                                                                          : image.convertToFormat(QImage::Format_RGBA8888);
    RgbaImage result = createImage(width, height);
    // Nearest neighbour: destination pixel x takes source pixel ⌊x × sourceWidth ÷ width⌋.
    std::vector<int> columns(static_cast<std::size_t>(width));
    // Computed once and reused for every row. Since x < width, the index stays below the source
    // width: from 640 to 224, the last x, 223, takes column 637.
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<qint64>(x) * source.width() / width);
    for (int y = 0; y < height; ++y) {
        const int sy = static_cast<int>(static_cast<qint64>(y) * source.height() / height);
        const auto *src = reinterpret_cast<const std::uint32_t *>(source.constScanLine(sy));
        auto *dst = reinterpret_cast<std::uint32_t *>(result.scanLine(y));
        for (int x = 0; x < width; ++x)
            dst[x] = src[columns[static_cast<std::size_t>(x)]];
    }
    return result;
}

RgbaImage ImageUtils::copyRotate(const RgbaImage &image, int degreesClockwise)
{
    if (image.isNull())
        return {};
    // The second remainder makes negative angles positive: −90 becomes 270.
    const int degrees = ((degreesClockwise % 360) + 360) % 360;
    // Returns a copy sharing the same pixels, in whatever format the input had.
    if (degrees == 0)
        return image;
    // Multiples of 90 are exact pixel moves in Qt; other angles sample the nearest pixel.
    RgbaImage turned = image.transformed(QTransform().rotate(degrees), Qt::FastTransformation);
    // Qt may choose another format for oblique angles, whose result also grows to hold the turned
    // corners.
    return turned.format() == QImage::Format_RGBA8888 ? turned : turned.convertToFormat(QImage::Format_RGBA8888);
}

RgbaImage ImageUtils::decodeJpg(const QByteArray &bytes)
{
    // A JPEG stream starts with the SOI marker; anything else is refused, whatever Qt could read.
    if (bytes.size() < 3 || static_cast<uchar>(bytes[0]) != 0xFF || static_cast<uchar>(bytes[1]) != 0xD8
        || static_cast<uchar>(bytes[2]) != 0xFF)
        return {};
    QBuffer buffer;
    // The data must be set before opening, since QBuffer ignores setData while open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Naming the format keeps the reader to the JPEG handler.
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(true); // the EXIF orientation turns the pixels
    const QImage decoded = reader.read();
    if (decoded.isNull())
        return {};
    return decoded.convertToFormat(QImage::Format_RGBA8888);
}

QByteArray ImageUtils::encodeJpg(const RgbaImage &image, int quality)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, which is declared first so that it outlives the
    // buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG stores no alpha, so it is dropped here.
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPG", quality);
    return bytes;
}

} // namespace ekyc_sdk
