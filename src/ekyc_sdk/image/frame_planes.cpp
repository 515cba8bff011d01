/*
 * Checks a camera frame's sizes and strides once, so that the pixel loops can run without bounds
 * checks. The two checking functions throw on the first rule broken, and otherwise return raw
 * pointers with the layout. Those pointers borrow the frame's bytes, so the frame must stay alive
 * and unchanged while they are in use. The row converter relies on a plane that has passed its
 * check.
 */
#include "frame_planes.h"

#include <algorithm>
#include <cstring>

#include "image/image_utils.h"

namespace ekyc_sdk {

namespace {

void require(bool condition, const char *what)
{
    if (!condition)
        throw ImageConversionError(what);
}

} // namespace

yuv420::Planes checkedYuv420Planes(const CameraImage &frame)
{
    require(frame.planes.size() >= 3, "a YUV 4:2:0 frame needs three planes");
    require(frame.width > 0 && frame.height > 0, "the frame has no size");
    const Plane &luma = frame.planes[0], &cb = frame.planes[1], &cr = frame.planes[2];
    require(cb.bytesPerPixel.has_value(), "the chroma plane lacks bytesPerPixel");
    // Held in 64 bits so that the products below cannot overflow before they are compared.
    const qint64 uvPixelStride = *cb.bytesPerPixel, uvRowStride = cb.bytesPerRow;
    require(uvPixelStride > 0 && uvRowStride >= 0, "the chroma strides are invalid");
    const qint64 width = frame.width, height = frame.height;
    // A stride below the width, such as an unset 0, is read as tightly packed rows.
    const qint64 lumaStride = std::max<qint64>(luma.bytesPerRow, width);
    // The last row needs only its pixels, not its padding: 640 × 480 with stride 704 needs 479 ×
    // 704 + 640 = 337,856 bytes.
    require(luma.bytes.size() >= (height - 1) * lumaStride + width, "the luma plane is shorter than the frame");
    // Offset of the last chroma sample read. For 640 × 480 with pixel stride 2 and row stride 640
    // it is 2 × 319 + 640 × 239 = 153,598, so each plane needs at least 153,599 bytes.
    const qint64 lastChroma = uvPixelStride * ((width - 1) / 2) + uvRowStride * ((height - 1) / 2);
    require(cb.bytes.size() > lastChroma && cr.bytes.size() > lastChroma, "a chroma plane is shorter than the frame");
    require(lastChroma < (qint64(1) << 31), "the chroma plane is too large");

    yuv420::Planes planes;
    planes.luma = reinterpret_cast<const std::uint8_t *>(luma.bytes.constData());
    planes.lumaStride = static_cast<int>(lumaStride);
    planes.u = reinterpret_cast<const std::uint8_t *>(cb.bytes.constData());
    planes.v = reinterpret_cast<const std::uint8_t *>(cr.bytes.constData());
    // One count bounds both chroma planes, hence the shorter one.
    planes.chromaBytes = static_cast<std::size_t>(std::min(cb.bytes.size(), cr.bytes.size()));
    planes.uvRowStride = static_cast<int>(uvRowStride);
    planes.uvPixelStride = static_cast<int>(uvPixelStride);
    planes.width = frame.width;
    planes.height = frame.height;
    return planes;
}

BgraPlane checkedBgraPlane(const CameraImage &frame)
{
    require(!frame.planes.empty(), "a BGRA frame needs one plane");
    const Plane &plane = frame.planes[0];
    // The size comes from the plane here; the frame's own width and height are not consulted.
    require(plane.width.has_value() && plane.height.has_value(), "the BGRA plane lacks its width or height");
    const qint64 width = *plane.width, height = *plane.height;
    require(width > 0 && height > 0, "the BGRA plane has no size");
    const qint64 stride = std::max<qint64>(plane.bytesPerRow, 4 * width);
    // (height - 1) × stride + 4 × width bytes, compared without a product that could overflow
    const qint64 size = plane.bytes.size();
    // The first test keeps the subtraction from going negative for the second. With width 100,
    // height 50 and stride 416, 20,784 bytes just pass: (20,784 − 400) ÷ 416 = 49.
    require(size >= 4 * width && (height - 1) <= (size - 4 * width) / stride, "the BGRA plane is shorter than its size");
    return {reinterpret_cast<const std::uint8_t *>(plane.bytes.constData()), stride, static_cast<int>(width),
            static_cast<int>(height)};
}

void bgraRowsToRgba(const BgraPlane &plane, int firstRow, int rowCount, std::uint32_t *out)
{
    const auto width = static_cast<std::size_t>(plane.width);
    for (int row = firstRow; row < firstRow + rowCount; ++row) {
        const std::uint8_t *source = plane.bytes + row * plane.stride;
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t word; // B | G << 8 | R << 16 | A << 24 on a little-endian machine
            // memcpy because a row may start at an address that is not a multiple of 4. The word
            // 0xFF302010 becomes 0xFF102030: green and alpha stay, the outer two colour bytes
            // trade places.
            std::memcpy(&word, source + 4 * x, 4);
            *out++ = (word & 0xFF00FF00u) | ((word & 0xFFu) << 16) | ((word >> 16) & 0xFFu);
        }
    }
}

} // namespace ekyc_sdk
