/*
 * Packs a QImage into the planes of a camera frame. coverPicture() cuts a picture to a size and
 * sensorPicture() turns it to the sensor's view, while buildCameraImage() writes the result either
 * as BGRA or as a full-size luma plane with chroma averaged over 2 x 2 blocks. Every stride
 * includes the requested row padding, whose bytes are zero.
 */
#include "platform/camera/frame_builder.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

namespace ekyc {
namespace {

inline quint8 clampByte(int v) { return quint8(std::clamp(v, 0, 255)); }

// Full-range BT.601 in 16.16 fixed point: the inverse of the frame conversion's matrix.
inline quint8 lumaOf(int r, int g, int b) { return clampByte((19595 * r + 38470 * g + 7471 * b + 32768) >> 16); }
// The three weights of each chroma row sum to zero, so any grey gives 128. Adding 32768 before the
// shift rounds to nearest. The clamp is needed: pure blue gives (32768 * 255 + 32768) >> 16 = 128,
// plus 128 = 256, stored as 255.
inline quint8 blueDiffOf(int r, int g, int b) { return clampByte(((-11059 * r - 21709 * g + 32768 * b + 32768) >> 16) + 128); }
inline quint8 redDiffOf(int r, int g, int b) { return clampByte(((32768 * r - 27439 * g - 5329 * b + 32768) >> 16) + 128); }

struct Chroma {
    QByteArray u, v;   // cw x ch, tightly packed
    int cw = 0, ch = 0;
};

// Averages the colour of each 2 x 2 block first and converts the average once. The image must have
// 32-bit pixels, because rows are read as QRgb.
Chroma subsampleChroma(const QImage &rgb)
{
    const int w = rgb.width(), h = rgb.height();
    Chroma c;
    c.cw = (w + 1) / 2;
    c.ch = (h + 1) / 2;
    c.u.resize(qsizetype(c.cw) * c.ch);
    c.v.resize(qsizetype(c.cw) * c.ch);
    for (int cy = 0; cy < c.ch; ++cy) {
        // With an odd height the last block has no second row, so its only row counts twice: h = 5
        // and cy = 2 give y0 = y1 = 4. Columns below work the same way.
        const int y0 = 2 * cy, y1 = std::min(2 * cy + 1, h - 1);
        const auto *row0 = reinterpret_cast<const QRgb *>(rgb.constScanLine(y0));
        const auto *row1 = reinterpret_cast<const QRgb *>(rgb.constScanLine(y1));
        for (int cx = 0; cx < c.cw; ++cx) {
            const int x0 = 2 * cx, x1 = std::min(2 * cx + 1, w - 1);
            const QRgb p[4] = {row0[x0], row0[x1], row1[x0], row1[x1]};
            int r = 0, g = 0, b = 0;
            for (QRgb q : p) { r += qRed(q); g += qGreen(q); b += qBlue(q); }
            // Adding 2 rounds to nearest: a sum of 10 gives 3, not 2.
            r = (r + 2) / 4; g = (g + 2) / 4; b = (b + 2) / 4;
            c.u[qsizetype(cy) * c.cw + cx] = char(blueDiffOf(r, g, b));
            c.v[qsizetype(cy) * c.cw + cx] = char(redDiffOf(r, g, b));
        }
    }
    return c;
}

// Needs 32-bit pixels like subsampleChroma(), and a stride of at least the image width. Bytes past
// the width stay zero.
QByteArray lumaPlane(const QImage &rgb, int stride)
{
    const int w = rgb.width(), h = rgb.height();
    QByteArray y(qsizetype(stride) * h, '\0');
    for (int row = 0; row < h; ++row) {
        const auto *src = reinterpret_cast<const QRgb *>(rgb.constScanLine(row));
        auto *dst = reinterpret_cast<quint8 *>(y.data()) + qsizetype(row) * stride;
        for (int x = 0; x < w; ++x) dst[x] = lumaOf(qRed(src[x]), qGreen(src[x]), qBlue(src[x]));
    }
    return y;
}

ekyc_sdk::Plane makePlane(QByteArray bytes, int bytesPerRow, int bytesPerPixel, int width, int height)
{
    ekyc_sdk::Plane plane;
    plane.bytes = std::move(bytes);
    plane.bytesPerRow = bytesPerRow;
    plane.bytesPerPixel = bytesPerPixel;
    plane.width = width;
    plane.height = height;
    return plane;
}

} // namespace

FrameLayout frameLayoutFromName(const QString &name, bool *ok)
{
    // An unknown name also returns the planar layout, so only ok tells it from a real match.
    if (ok) *ok = true;
    if (name == QLatin1String("yuv420") || name == QLatin1String("yuv420Planar")) return FrameLayout::yuv420Planar;
    if (name == QLatin1String("yuv420Interleaved") || name == QLatin1String("nv21")) return FrameLayout::yuv420Interleaved;
    if (name == QLatin1String("bgra8888")) return FrameLayout::bgra8888;
    if (ok) *ok = false;
    return FrameLayout::yuv420Planar;
}

QString frameLayoutName(FrameLayout layout)
{
    switch (layout) {
    case FrameLayout::yuv420Planar: return QStringLiteral("yuv420Planar");
    case FrameLayout::yuv420Interleaved: return QStringLiteral("yuv420Interleaved");
    case FrameLayout::bgra8888: return QStringLiteral("bgra8888");
    }
    return {};
}

ekyc_sdk::CameraImage buildCameraImage(const QImage &picture, FrameLayout layout, int rowPadding)
{
    ekyc_sdk::CameraImage frame;
    frame.width = picture.width();
    frame.height = picture.height();
    // A null picture gives a frame of size 0 x 0 without planes, so callers must not index planes
    // blindly.
    if (picture.isNull()) return frame;
    const int w = picture.width(), h = picture.height();

    if (layout == FrameLayout::bgra8888) {
        // QImage's ARGB32 is B, G, R, A in memory on little-endian machines: the iOS layout.
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        const int stride = 4 * w + rowPadding;
        QByteArray bytes(qsizetype(stride) * h, '\0');
        for (int row = 0; row < h; ++row)
            memcpy(bytes.data() + qsizetype(row) * stride, argb.constScanLine(row), size_t(4) * w);
        frame.format = ekyc_sdk::ImageFormatGroup::bgra8888;
        frame.planes.push_back(makePlane(std::move(bytes), stride, 4, w, h));
        return frame;
    }

    // One conversion here gives both plane helpers the 32-bit rows they read.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    frame.format = ekyc_sdk::ImageFormatGroup::yuv420;
    frame.planes.push_back(makePlane(lumaPlane(rgb, w + rowPadding), w + rowPadding, 1, w, h));
    const Chroma c = subsampleChroma(rgb);

    if (layout == FrameLayout::yuv420Planar) {
        const int stride = c.cw + rowPadding;
        // subsampleChroma() packs its rows tightly, so with padding each row has to be moved to
        // its place at the wider stride.
        auto padded = [&](const QByteArray &tight) {
            if (rowPadding == 0) return tight;
            QByteArray out(qsizetype(stride) * c.ch, '\0');
            for (int row = 0; row < c.ch; ++row)
                memcpy(out.data() + qsizetype(row) * stride, tight.constData() + qsizetype(row) * c.cw, size_t(c.cw));
            return out;
        };
        frame.planes.push_back(makePlane(padded(c.u), stride, 1, c.cw, c.ch));
        frame.planes.push_back(makePlane(padded(c.v), stride, 1, c.cw, c.ch));
        return frame;
    }

    // NV21 memory (V, U, V, U, ...). Like Android's planes over it, the V plane starts at the first
    // byte, the U plane one byte later, and each ends at its own last sample.
    const int stride = 2 * c.cw + rowPadding;
    QByteArray vu(qsizetype(stride) * c.ch, '\0');
    for (int row = 0; row < c.ch; ++row) {
        char *dst = vu.data() + qsizetype(row) * stride;
        for (int x = 0; x < c.cw; ++x) {
            dst[2 * x] = c.v[qsizetype(row) * c.cw + x];
            dst[2 * x + 1] = c.u[qsizetype(row) * c.cw + x];
        }
    }
    // The last row ends at its last sample, without padding or the other channel's byte. For a 5 x
    // 3 picture without padding, cw = 3, ch = 2 and stride = 6, so the length is 6 + 4 + 1 = 11 of
    // the 12 bytes: V covers bytes 0 to 10 and U bytes 1 to 11.
    const qsizetype planeLength = qsizetype(stride) * (c.ch - 1) + 2 * (c.cw - 1) + 1;
    // Planes are listed Y, U, V although V comes first in memory. Readers must step by the pixel
    // stride of 2.
    frame.planes.push_back(makePlane(vu.mid(1, planeLength), stride, 2, c.cw, c.ch));
    frame.planes.push_back(makePlane(vu.left(planeLength), stride, 2, c.cw, c.ch));
    return frame;
}

QImage coverPicture(const QImage &picture, QSize size)
{
    if (picture.isNull() || size.isEmpty()) return {};
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Half of the surplus is cut from each side. Covering 100 x 100 with a 400 x 300 picture
    // scales it to 133 x 100 and starts the cut at x = 16.
    const QPoint origin((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2);
    return scaled.copy(QRect(origin, size)).convertToFormat(QImage::Format_ARGB32);
}

QImage sensorPicture(const QImage &upright, int sensorOrientation)
{
    // The second modulo brings negative angles into 0..359: -90 becomes 270. A quarter turn below
    // swaps width and height.
    const int turn = ((sensorOrientation % 360) + 360) % 360;
    if (turn == 0) return upright;
    return upright.transformed(QTransform().rotate(-turn));
}

} // namespace ekyc
