#include "frame_converter.h"

#include <algorithm>

#include "image/frame_planes.h"
#include "image/plane_turner.h"
#include "image/turned_writer.h"

namespace ekyc_sdk {

namespace {

std::uint32_t *words(RgbaImage &image) { return reinterpret_cast<std::uint32_t *>(image.bits()); }

} // namespace

std::optional<RgbaImage> FrameConverter::convert(const CameraImage &frame, int degreesClockwise)
{
    const int degrees = ((degreesClockwise % 360) + 360) % 360;
    if (degrees % 90 != 0) { // no camera turns its sensor so: the plain operations will do
        std::optional<RgbaImage> image = ImageUtils::convertCameraImage(frame);
        if (image)
            image = ImageUtils::copyRotate(*image, degrees);
        return image;
    }
    const int quarterTurns = degrees / 90;
    switch (frame.format) {
    case ImageFormatGroup::yuv420: {
        const yuv420::Planes planes = checkedYuv420Planes(frame);
        RgbaImage &picture = m_pictures.take(turnedSize(planes.width, planes.height, quarterTurns));
        if (quarterTurns % 2 == 1 && planes.width % 2 == 0 && planes.height % 2 == 0) {
            convertQuarterTurned(planes, quarterTurns, words(picture));
            return picture;
        }
        writeTurned(planes.width, planes.height, quarterTurns, m_band, words(picture),
                    [&](int first, int count, std::uint32_t *rows) {
                        yuv420::convertRows(planes, first, count, rows);
                    });
        return picture;
    }
    case ImageFormatGroup::bgra8888: {
        const BgraPlane plane = checkedBgraPlane(frame);
        RgbaImage &picture = m_pictures.take(turnedSize(plane.width, plane.height, quarterTurns));
        writeTurned(plane.width, plane.height, quarterTurns, m_band, words(picture),
                    [&](int first, int count, std::uint32_t *rows) { bgraRowsToRgba(plane, first, count, rows); });
        return picture;
    }
    default:
        return std::nullopt;
    }
}

void FrameConverter::convertQuarterTurned(const yuv420::Planes &planes, int quarterTurns, std::uint32_t *out)
{
    // The turned picture is made 16 rows at a time: the 16 source columns they come from are
    // turned (luma, and the 8 chroma columns they share) into a stripe that stays in the cache,
    // which is then converted row by row into its place. An even width and height keep each
    // chroma sample on the same 2 × 2 pixels after the turn.
    constexpr int stripeRows = 16;
    const int turnedWidth = planes.height, turnedHeight = planes.width;
    const int chromaHeight = planes.height / 2;
    const auto stripeLuma = static_cast<std::size_t>(stripeRows) * static_cast<std::size_t>(turnedWidth);
    const auto stripeChroma = static_cast<std::size_t>(stripeRows / 2) * static_cast<std::size_t>(chromaHeight);
    m_stripe.resize(stripeLuma + 2 * stripeChroma);
    std::uint8_t *luma = m_stripe.data(), *u = luma + stripeLuma, *v = u + stripeChroma;
    const std::size_t lumaAvailable = static_cast<std::size_t>(planes.height - 1) * static_cast<std::size_t>(planes.lumaStride)
                                    + static_cast<std::size_t>(planes.width);
    for (int first = 0; first < turnedHeight; first += stripeRows) {
        const int rows = std::min(stripeRows, turnedHeight - first);
        // A quarter turn clockwise makes turned row t of source column t; three make it of
        // column width − 1 − t.
        const int column = quarterTurns == 1 ? first : planes.width - first - rows;
        const auto lumaOffset = static_cast<std::size_t>(column);
        const auto chromaOffset = static_cast<std::size_t>(column / 2) * static_cast<std::size_t>(planes.uvPixelStride);
        turnBytePlane({planes.luma + lumaOffset, lumaAvailable - lumaOffset, planes.lumaStride, 1, rows, planes.height},
                      quarterTurns, luma);
        const BytePlane chroma{nullptr, planes.chromaBytes - chromaOffset, planes.uvRowStride, planes.uvPixelStride, rows / 2,
                               chromaHeight};
        turnBytePlane({planes.u + chromaOffset, chroma.available, chroma.rowStride, chroma.step, chroma.width, chroma.height},
                      quarterTurns, u);
        turnBytePlane({planes.v + chromaOffset, chroma.available, chroma.rowStride, chroma.step, chroma.width, chroma.height},
                      quarterTurns, v);
        yuv420::Planes stripe;
        stripe.luma = luma;
        stripe.lumaStride = turnedWidth;
        stripe.u = u;
        stripe.v = v;
        stripe.chromaBytes = static_cast<std::size_t>(rows / 2) * static_cast<std::size_t>(chromaHeight);
        stripe.uvRowStride = chromaHeight;
        stripe.uvPixelStride = 1;
        stripe.width = turnedWidth;
        stripe.height = rows;
        yuv420::convertRows(stripe, 0, rows,
                            out + static_cast<std::size_t>(first) * static_cast<std::size_t>(turnedWidth));
    }
}

RgbaImage FrameConverter::cropWindow(const RgbaImage &picture, const SdkConfig &sdkConfig)
{
    if (picture.format() != QImage::Format_RGBA8888)
        return ImageUtils::cropImage(picture, sdkConfig);
    const QRect wanted = ImageUtils::cropRect(picture.size(), sdkConfig);
    const QRect rect = ImageUtils::clampedRect(picture.size(), wanted.x(), wanted.y(), wanted.width(), wanted.height());
    if (rect.isEmpty())
        return {};
    // A read-only view into the picture, which it keeps alive (and so out of the pool's reach)
    // for as long as any copy of the window lives: nothing is copied.
    auto *held = new RgbaImage(picture);
    return RgbaImage(held->constScanLine(rect.y()) + 4 * static_cast<std::size_t>(rect.x()), rect.width(), rect.height(),
                     held->bytesPerLine(), QImage::Format_RGBA8888,
                     [](void *image) { delete static_cast<RgbaImage *>(image); }, held);
}

} // namespace ekyc_sdk
