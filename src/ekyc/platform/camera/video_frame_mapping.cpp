/*
 * Copies a Qt video frame into the camera image the rest of the program works on. Formats with a
 * matching plane layout are mapped and copied plane by plane; the others go through QImage and are
 * built as BGRA. YUV output has its planes in the order Y, U, V, whatever order the source uses.
 * The copies let the frame be unmapped before returning.
 */
#include "platform/camera/video_frame_mapping.h"

#include <QImage>

#include "platform/camera/frame_builder.h"

namespace ekyc {
namespace {

// Makes a deep copy of the smaller of the computed length and the mapped bytes available; a
// negative size gives an empty plane.
ekyc_sdk::Plane plane(const uchar *bits, qsizetype length, qsizetype available, int bytesPerRow, int bytesPerPixel, int width, int height)
{
    ekyc_sdk::Plane p;
    // Never read past what the driver mapped, whatever the layout arithmetic says.
    p.bytes = QByteArray(reinterpret_cast<const char *>(bits), std::max<qsizetype>(0, std::min(length, available)));
    p.bytesPerRow = bytesPerRow;
    p.bytesPerPixel = bytesPerPixel;
    p.width = width;
    p.height = height;
    return p;
}

} // namespace

std::optional<ekyc_sdk::CameraImage> cameraImageFromVideoFrame(QVideoFrame frame)
{
    if (!frame.isValid()) return std::nullopt;
    const auto format = frame.pixelFormat();
    const int w = frame.width(), h = frame.height();
    // Chroma has half the resolution, rounded up: a width of 5 needs 3 chroma samples.
    const int cw = (w + 1) / 2, ch = (h + 1) / 2;

    switch (format) {
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRX8888:
        break;
    default: {
        // toImage does its own mapping, so this path returns before the frame is mapped here.
        const QImage image = frame.toImage();
        if (image.isNull()) return std::nullopt;
        return buildCameraImage(image, FrameLayout::bgra8888);
    }
    }

    if (!frame.map(QVideoFrame::ReadOnly)) return std::nullopt;
    ekyc_sdk::CameraImage image;
    image.width = w;
    image.height = h;
    const int yStride = frame.bytesPerLine(0);

    if (format == QVideoFrameFormat::Format_BGRA8888 || format == QVideoFrameFormat::Format_BGRX8888) {
        image.format = ekyc_sdk::ImageFormatGroup::bgra8888;
        // Takes whole rows, the padding of the last one included, unlike the YUV planes below.
        image.planes.push_back(plane(frame.bits(0), qsizetype(yStride) * h, frame.mappedBytes(0), yStride, 4, w, h));
        frame.unmap();
        return image;
    }

    image.format = ekyc_sdk::ImageFormatGroup::yuv420;
    // The last row ends at its last sample: with stride 64, width 60 and height 4 the length is 64
    // * 3 + 60 = 252.
    image.planes.push_back(plane(frame.bits(0), qsizetype(yStride) * (h - 1) + w, frame.mappedBytes(0), yStride, 1, w, h));
    if (format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12) {
        // YV12 stores V before U, so its U is plane 2 and its V is plane 1; the loop still appends
        // U first.
        const int u = format == QVideoFrameFormat::Format_YUV420P ? 1 : 2;
        const int v = 3 - u;
        for (int p : {u, v}) {
            const int stride = frame.bytesPerLine(p);
            image.planes.push_back(plane(frame.bits(p), qsizetype(stride) * (ch - 1) + cw, frame.mappedBytes(p), stride, 1, cw, ch));
        }
    } else {
        // One interleaved chroma plane: U first in NV12, V first in NV21. Each chroma plane starts
        // at its first sample and ends at its last, like Android's planes over the same memory.
        const int stride = frame.bytesPerLine(1);
        const uchar *chroma = frame.bits(1);
        // With stride 8 and 4x2 chroma samples this is 8 + 2 * 3 + 1 = 15 of the block's 16 bytes.
        // One plane covers bytes 0 to 14, the other 1 to 15.
        const qsizetype length = qsizetype(stride) * (ch - 1) + 2 * (cw - 1) + 1;
        const int uOffset = format == QVideoFrameFormat::Format_NV12 ? 0 : 1;
        // The available size shrinks by the same offset as the start, so the limit still falls at
        // the end of the mapping.
        image.planes.push_back(plane(chroma + uOffset, length, frame.mappedBytes(1) - uOffset, stride, 2, cw, ch));
        image.planes.push_back(plane(chroma + (1 - uOffset), length, frame.mappedBytes(1) - (1 - uOffset), stride, 2, cw, ch));
    }
    frame.unmap();
    return image;
}

} // namespace ekyc
