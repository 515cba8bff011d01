/*
 * Builds YUV 4:2:0 camera frames for tests, from raw plane bytes or from a picture. Both builders
 * put luma first, then U and V at half size, rounded up so that odd pictures keep their last
 * column and row. The raw builder does not measure its bytes, which lets a test hand over a plane
 * that is too short.
 */
#pragma once
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cstdint>

#include "image/camera_image.h"

namespace ekyc_sdk::test {

// A planar I420 frame (chroma pixel stride 1) from three byte arrays.
inline CameraImage i420Frame(int width, int height, QByteArray y, QByteArray u, QByteArray v)
{
    CameraImage frame;
    frame.format = ImageFormatGroup::yuv420;
    frame.width = width;
    frame.height = height;
    frame.planes = {Plane{std::move(y), width, 1, {}, {}},
                    Plane{std::move(u), (width + 1) / 2, 1, {}, {}},
                    Plane{std::move(v), (width + 1) / 2, 1, {}, {}}};
    return frame;
}

// A YUV 4:2:0 frame whose luma and chroma come from an RGB picture (BT.601, full range),
// as a phone camera would deliver it.
inline CameraImage yuvFrameFromImage(const QImage &picture, bool interleavedChroma = false)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height(), cw = (w + 1) / 2, ch = (h + 1) / 2;
    QByteArray y(w * h, 0), u, v;
    for (int row = 0; row < h; ++row) {
        // Fetched per row because QImage pads RGB888 lines to a multiple of four bytes, while y is
        // packed.
        const uchar *p = rgb.constScanLine(row);
        for (int x = 0; x < w; ++x)
            y[row * w + x] = static_cast<char>(std::clamp(int(0.299 * p[3 * x] + 0.587 * p[3 * x + 1] + 0.114 * p[3 * x + 2]), 0, 255));
    }
    const int stride = interleavedChroma ? 2 * cw : cw;
    // Interleaved planes are twice as wide and get only their even bytes written below; the odd
    // ones keep the neutral 128.
    u = QByteArray(stride * ch, char(128));
    v = QByteArray(stride * ch, char(128));
    for (int row = 0; row < ch; ++row) {
        const uchar *p = rgb.constScanLine(std::min(2 * row, h - 1));
        for (int x = 0; x < cw; ++x) {
            const uchar *px = p + 3 * std::min(2 * x, w - 1);
            const int idx = interleavedChroma ? row * stride + 2 * x : row * stride + x;
            // Chroma is taken from the top left pixel of each 2 × 2 block, not averaged: pure red
            // gives int(84.97) = 84 here and int(255.5) = 255 in v.
            u[idx] = static_cast<char>(std::clamp(int(128 - 0.168736 * px[0] - 0.331264 * px[1] + 0.5 * px[2]), 0, 255));
            v[idx] = static_cast<char>(std::clamp(int(128 + 0.5 * px[0] - 0.418688 * px[1] - 0.081312 * px[2]), 0, 255));
        }
    }
    CameraImage frame;
    frame.format = ImageFormatGroup::yuv420;
    frame.width = w;
    frame.height = h;
    const int pixelStride = interleavedChroma ? 2 : 1;
    frame.planes = {Plane{y, w, 1, {}, {}}, Plane{u, stride, pixelStride, {}, {}}, Plane{v, stride, pixelStride, {}, {}}};
    return frame;
}

} // namespace ekyc_sdk::test
