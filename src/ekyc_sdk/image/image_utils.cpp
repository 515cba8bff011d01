#include "image_utils.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "image/yuv420_converter.h"

namespace ekyc_sdk {

namespace {

void require(bool condition, const char *what)
{
    if (!condition)
        throw ImageConversionError(what);
}

int clampByte(double value) { return static_cast<int>(std::clamp(value, 0.0, 255.0)); }

} // namespace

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
    return 0xFF000000u | (static_cast<std::uint32_t>(clampByte(b)) << 16)
         | (static_cast<std::uint32_t>(clampByte(g)) << 8) | static_cast<std::uint32_t>(clampByte(r));
}

RgbaImage ImageUtils::convertYUV420ToImage(const CameraImage &frame)
{
    require(frame.planes.size() >= 3, "a YUV 4:2:0 frame needs three planes");
    require(frame.width > 0 && frame.height > 0, "the frame has no size");
    const Plane &luma = frame.planes[0], &cb = frame.planes[1], &cr = frame.planes[2];
    require(cb.bytesPerPixel.has_value(), "the chroma plane lacks bytesPerPixel");
    const qint64 uvPixelStride = *cb.bytesPerPixel, uvRowStride = cb.bytesPerRow;
    require(uvPixelStride > 0 && uvRowStride >= 0, "the chroma strides are invalid");
    const qint64 width = frame.width, height = frame.height;
    const qint64 lumaStride = std::max<qint64>(luma.bytesPerRow, width);
    require(luma.bytes.size() >= (height - 1) * lumaStride + width, "the luma plane is shorter than the frame");
    const qint64 lastChroma = uvPixelStride * ((width - 1) / 2) + uvRowStride * ((height - 1) / 2);
    require(cb.bytes.size() > lastChroma && cr.bytes.size() > lastChroma, "a chroma plane is shorter than the frame");
    require(uvRowStride * ((height - 1) / 2) + uvPixelStride * ((width - 1) / 2) < (qint64(1) << 31),
            "the chroma plane is too large");

    RgbaImage image = createImage(frame.width, frame.height);
    yuv420::convert(reinterpret_cast<const std::uint8_t *>(luma.bytes.constData()), static_cast<int>(lumaStride),
                    reinterpret_cast<const std::uint8_t *>(cb.bytes.constData()),
                    reinterpret_cast<const std::uint8_t *>(cr.bytes.constData()),
                    static_cast<std::size_t>(std::min(cb.bytes.size(), cr.bytes.size())), static_cast<int>(uvRowStride),
                    static_cast<int>(uvPixelStride), frame.width, frame.height,
                    reinterpret_cast<std::uint32_t *>(image.bits()));
    return image;
}

RgbaImage ImageUtils::convertBGRA8888ToImage(const CameraImage &frame)
{
    require(!frame.planes.empty(), "a BGRA frame needs one plane");
    const Plane &plane = frame.planes[0];
    require(plane.width.has_value() && plane.height.has_value(), "the BGRA plane lacks its width or height");
    const qint64 width = *plane.width, height = *plane.height;
    require(width > 0 && height > 0, "the BGRA plane has no size");
    qint64 stride = std::max<qint64>(plane.bytesPerRow, 4 * width);
    // (height - 1) × stride + 4 × width bytes, compared without a product that could overflow
    const qint64 size = plane.bytes.size();
    require(size >= 4 * width && (height - 1) <= (size - 4 * width) / stride, "the BGRA plane is shorter than its size");
    // Qt steps from row to row in whole 32-bit words: rows that are not 4-byte aligned are packed first.
    const char *rows = plane.bytes.constData();
    QByteArray packed;
    if (stride % 4 != 0) {
        packed.resize(static_cast<qsizetype>(4 * width * height));
        for (qint64 y = 0; y < height; ++y)
            std::memcpy(packed.data() + y * 4 * width, rows + y * stride, static_cast<std::size_t>(4 * width));
        rows = packed.constData();
        stride = 4 * width;
    }
    // On a little-endian machine the bytes B, G, R, A are Qt's 0xAARRGGBB word; Qt swaps red and
    // blue on the way to RGBA8888 and leaves alpha alone.
    const QImage bgra(reinterpret_cast<const uchar *>(rows), static_cast<int>(width),
                      static_cast<int>(height), static_cast<qsizetype>(stride), QImage::Format_ARGB32);
    return bgra.convertToFormat(QImage::Format_RGBA8888);
}

QRect ImageUtils::cropRect(QSize imageSize, const SdkConfig &sdkConfig)
{
    const double sW = sdkConfig.screenSize.width(), sH = sdkConfig.screenSize.height();
    const double mx = sdkConfig.maskView.left, my = sdkConfig.maskView.top;
    const double mw = sdkConfig.maskView.width, mh = sdkConfig.maskView.height;
    const double iW = imageSize.width(), iH = imageSize.height();
    const double r = (sW / sH) * (iH / iW);
    double fx, fy, fw, fh;
    if (r < 1) { // wider than the screen: cut left and right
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

RgbaImage ImageUtils::createImage(int width, int height)
{
    RgbaImage image(width, height, QImage::Format_RGBA8888);
    return image;
}

RgbaImage ImageUtils::copyCrop(const RgbaImage &image, int x, int y, int width, int height)
{
    if (image.isNull())
        return {};
    x = std::clamp(x, 0, image.width() - 1);
    y = std::clamp(y, 0, image.height() - 1);
    width = std::min(width, image.width() - x);
    height = std::min(height, image.height() - y);
    if (width <= 0 || height <= 0)
        return {};
    return image.copy(x, y, width, height);
}

RgbaImage ImageUtils::copyResize(const RgbaImage &image, int width, int height)
{
    if (image.isNull() || width <= 0 || height <= 0)
        return {};
    const RgbaImage source = image.format() == QImage::Format_RGBA8888 ? image
                                                                          : image.convertToFormat(QImage::Format_RGBA8888);
    RgbaImage result = createImage(width, height);
    // Nearest neighbour: destination pixel x takes source pixel ⌊x × sourceWidth ÷ width⌋.
    std::vector<int> columns(static_cast<std::size_t>(width));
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
    const int degrees = ((degreesClockwise % 360) + 360) % 360;
    if (degrees == 0)
        return image;
    // Multiples of 90 are exact pixel moves in Qt; other angles sample the nearest pixel.
    RgbaImage turned = image.transformed(QTransform().rotate(degrees), Qt::FastTransformation);
    return turned.format() == QImage::Format_RGBA8888 ? turned : turned.convertToFormat(QImage::Format_RGBA8888);
}

RgbaImage ImageUtils::decodeJpg(const QByteArray &bytes)
{
    // A JPEG stream starts with the SOI marker; anything else is refused, whatever Qt could read.
    if (bytes.size() < 3 || static_cast<uchar>(bytes[0]) != 0xFF || static_cast<uchar>(bytes[1]) != 0xD8
        || static_cast<uchar>(bytes[2]) != 0xFF)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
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
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPG", quality);
    return bytes;
}

} // namespace ekyc_sdk
