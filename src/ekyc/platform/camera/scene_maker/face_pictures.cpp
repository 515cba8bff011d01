/*
 * Makes face pictures from photographs: a face framed in the guide window, a turned head, two
 * faces side by side and a face behind a hand. framedFace() and twoFaces() scale and place
 * photographs through drawPlaced(), while turnedFace() and coveredFace() alter a copy of a picture
 * that is already framed. No face is detected here: callers give centres and widths in pixels of
 * the input picture.
 */
#include "face_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

// Face screens' guide window on a 390 x 844 screen, in a 720 x 1280 picture: x 64..656, y 262..1018.
QPointF windowCentre(QSize size) { return QPointF(size.width() / 2.0, size.height() * 640.0 / 1280.0); }

void drawPlaced(QPainter &p, const QImage &photo, QPointF faceCentre, double scale, QPointF target)
{
    const QRectF rect(target.x() - faceCentre.x() * scale, target.y() - faceCentre.y() * scale,
                      photo.width() * scale, photo.height() * scale);
    p.drawImage(rect, photo);
}

QRgb sample(const QImage &image, double x, double y)
{
    // Positions outside the image take the nearest edge pixel.
    const int ix = std::clamp(int(std::lround(x)), 0, image.width() - 1);
    const int iy = std::clamp(int(std::lround(y)), 0, image.height() - 1);
    return image.pixel(ix, iy);
}

} // namespace

QImage framedFace(const QImage &photo, QPointF faceCentre, double faceWidth, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // Areas the photograph does not reach take the colour near its top middle. The photograph
    // needs at least three rows for this pixel to exist.
    picture.fill(photo.pixel(photo.width() / 2, 2));
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double scale = size.width() * faceShare / faceWidth;
    drawPlaced(p, photo, faceCentre, scale, windowCentre(size));
    return picture;
}

QImage turnedFace(const QImage &framed, QPointF headCentre, double headRadius, double degrees)
{
    QImage out = framed.convertToFormat(QImage::Format_ARGB32);
    // The images share their pixels until scanLine() detaches out, so source keeps the unturned
    // picture and no pixel is read after being overwritten.
    const QImage source = out;
    const double theta = degrees * M_PI / 180;
    const double verticalRadius = headRadius * 1.1;
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        const double dy = (y - headCentre.y()) / verticalRadius;
        // Rows outside the head stay as they are. The test also keeps halfWidth above zero for the
        // division below.
        if (std::abs(dy) >= 1) continue;
        // The head's half-width at this height (an ellipse), with a soft edge blended back.
        const double halfWidth = headRadius * std::sqrt(1 - dy * dy);
        for (int x = 0; x < out.width(); ++x) {
            const double u = (x - headCentre.x()) / halfWidth;
            if (std::abs(u) >= 1) continue;
            const double seen = std::asin(u);                 // angle of the surface point seen here
            // Treats each row as the front of a cylinder and looks up the surface point that
            // turned into view. At the centre with 30 degrees, seen is 0 and original is -30, so
            // the pixel comes from half a half-width to the left: positive angles move features
            // right. Points from behind the rim are held at 90 degrees.
            const double original = std::clamp(seen - theta, -M_PI / 2, M_PI / 2);
            const double sourceX = headCentre.x() + halfWidth * std::sin(original);
            // The full shift applies up to |u| = 0.85 and then fades; at 0.925 the edge is 0.5 and
            // half the shift remains, which avoids a hard seam.
            const double edge = std::clamp((1 - std::abs(u)) / 0.15, 0.0, 1.0);   // 1 inside, 0 at the rim
            const double blendedX = x + (sourceX - x) * edge;
            row[x] = sample(source, blendedX, y);
        }
    }
    return out;
}

QImage twoFaces(const QImage &first, QPointF firstCentre, double firstWidth,
                const QImage &second, QPointF secondCentre, double secondWidth, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0xD8, 0xD4, 0xCC));
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Both faces get the same width, 216 pixels in a picture 720 wide, whatever their size in the
    // photographs.
    const double faceSpan = size.width() * 0.3;
    const QPointF centre = windowCentre(size);
    // Each photograph fills its half of the picture, face in the middle of it.
    p.setClipRect(QRectF(0, 0, size.width() / 2.0, size.height()));
    drawPlaced(p, first, firstCentre, faceSpan / firstWidth, QPointF(size.width() * 0.25, centre.y()));
    p.setClipRect(QRectF(size.width() / 2.0, 0, size.width() / 2.0, size.height()));
    drawPlaced(p, second, secondCentre, faceSpan / secondWidth, QPointF(size.width() * 0.75, centre.y()));
    return picture;
}

QImage coveredFace(const QImage &framed, QPointF faceCentre, double faceWidth)
{
    QImage picture = framed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = faceWidth;
    const QPointF palm(faceCentre.x(), faceCentre.y() + w * 0.32);
    QRadialGradient skin(palm, w * 0.7);
    skin.setColorAt(0, QColor(0xE8, 0xB8, 0x98));
    skin.setColorAt(1, QColor(0xC8, 0x90, 0x70));
    p.setPen(QPen(QColor(0xA0, 0x70, 0x55), w * 0.01));
    p.setBrush(skin);
    // Four fingers across the nose and mouth, and the palm below them.
    for (int i = 0; i < 4; ++i) {
        // Fingers are 0.14 w high but 0.13 w apart, so they overlap and leave no gap. For w = 200
        // they cover from 4 pixels above the face centre to 102 below it.
        const QRectF finger(palm.x() - w * 0.5, palm.y() - w * 0.34 + i * w * 0.13, w * 1.0, w * 0.14);
        p.drawRoundedRect(finger, w * 0.07, w * 0.07);
    }
    p.drawRoundedRect(QRectF(palm.x() + w * 0.2, palm.y() - w * 0.36, w * 0.45, w * 0.6), w * 0.15, w * 0.15);
    return picture;
}
