/*
 * Alters photographs of a face and places them in scenes. The covers share drawnOnFace, which
 * supplies a painter and a FaceFrame, so their coordinates are written once for a reference face
 * and follow the real one. personInWindow scales and moves a photograph until its face has the
 * wanted size and place, fading the edges first. turnedHead works on a finished picture instead,
 * moving pixels sideways within the head's ellipse. Inputs are left unchanged, and each function
 * returns a new image.
 */
#include "face_pictures.h"

#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace demo_pictures {
namespace {

// Places on a face, written for a face centred at (0.52, 0.44) and 0.40 wide in a square
// photograph (the shape of the portraits used), mapped onto any photograph's face.
struct FaceFrame {
    QPointF centre;
    // Derived so that 0.40 units equal the face's width: a face 0.40 wide in a 500-pixel
    // photograph gives 500, and a point 0.1 right of the centre lies 50 pixels away. The same
    // scale serves both axes, so covers keep their proportions in photographs that are not square.
    double scale;   // pixels per unit of the reference frame
    explicit FaceFrame(const Photo &photo)
        : centre(photo.faceCentre.x() * photo.image.width(), photo.faceCentre.y() * photo.image.height()),
          scale(photo.faceWidth * photo.image.width() / 0.40) {}
    QPointF at(double x, double y) const { return {centre.x() + (x - 0.52) * scale, centre.y() + (y - 0.44) * scale}; }
    QRectF rect(double x, double y, double w, double h) const { return {at(x, y), QSizeF(w * scale, h * scale)}; }
    double length(double l) const { return l * scale; }
};

// A copy of the photograph with `draw(painter, face frame)` drawn over it.
template <typename Draw> QImage drawnOnFace(const Photo &photo, Draw draw)
{
    // The copy shares its pixels with the photograph until the painter writes to it, at which
    // point Qt detaches it.
    QImage image = photo.image;
    const FaceFrame f(photo);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, f);
    return image;
}

// Nearest pixel, with positions outside the image clamped to its border.
QRgb sample(const QImage &image, double x, double y)
{
    const int ix = std::clamp(int(std::lround(x)), 0, image.width() - 1);
    const int iy = std::clamp(int(std::lround(y)), 0, image.height() - 1);
    return image.pixel(ix, iy);
}

// The photograph with its edges faded out, so that it melts into the backdrop around it.
QImage withSoftEdges(const QImage &photo)
{
    // The fade needs an alpha channel, which the photograph's own format may lack.
    QImage soft = photo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&soft);
    // DestinationIn keeps the picture's colours and multiplies them by the alpha of what is
    // painted. The four ramps therefore combine, and corners fade along both directions.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    const QRectF r = soft.rect();
    const double band = 0.06 * std::min(r.width(), r.height());
    const std::pair<QPointF, QPointF> ramps[] = {
        {r.topLeft(), r.topLeft() + QPointF(0, band)}, {r.bottomLeft(), r.bottomLeft() - QPointF(0, band)},
        {r.topLeft(), r.topLeft() + QPointF(band, 0)}, {r.topRight(), r.topRight() - QPointF(band, 0)}};
    for (const auto &[edge, inside] : ramps) {
        QLinearGradient fade(edge, inside);   // padded: opaque beyond the band
        fade.setColorAt(0, Qt::transparent);
        fade.setColorAt(1, Qt::black);
        p.fillRect(r, fade);
    }
    return soft;
}

} // namespace

QImage readPhoto(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Converting a null image gives a null image, so a failed read passes through to the caller.
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

QImage personInWindow(QImage background, const Photo &photo, QRect window, double faceShare, QPointF at, QRectF clip)
{
    // Makes the face faceShare of the window wide. With a 500-pixel window and a share of 0.68 the
    // face becomes 340 pixels; in a 512-pixel photograph with faceWidth 0.40 it was 204.8, so the
    // scale is 1.66. faceWidth must be set, since its default of 0 would be the divisor.
    const double scale = faceShare * window.width() / (photo.faceWidth * photo.image.width());
    const QSizeF size(photo.image.width() * scale, photo.image.height() * scale);
    const QPointF faceAt(window.x() + at.x() * window.width(), window.y() + at.y() * window.height());
    // Puts the photograph's face centre, not its middle, on the target: at 850 pixels wide with
    // the face at 0.52, the left edge lies 442 pixels left of it.
    const QPointF topLeft(faceAt.x() - photo.faceCentre.x() * size.width(), faceAt.y() - photo.faceCentre.y() * size.height());
    QPainter p(&background);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The default clip is an empty rectangle and means no limit.
    if (!clip.isEmpty()) p.setClipRect(clip);
    p.drawImage(QRectF(topLeft, size), withSoftEdges(photo.image));
    return background;
}

QImage withMask(const Photo &photo)
{
    return drawnOnFace(photo, [](QPainter &p, const FaceFrame &f) {
        QPainterPath mask;
        mask.moveTo(f.at(0.37, 0.50));
        mask.cubicTo(f.at(0.45, 0.48), f.at(0.59, 0.48), f.at(0.67, 0.50));
        mask.lineTo(f.at(0.65, 0.59));
        mask.cubicTo(f.at(0.60, 0.67), f.at(0.44, 0.67), f.at(0.39, 0.59));
        mask.closeSubpath();
        p.setPen(Qt::NoPen);
        // Partly transparent, so the shading of the face still shows through; the lines drawn
        // below it are the pleats.
        p.setBrush(QColor(0x40, 0xA8, 0xFF, 170));
        p.drawPath(mask);
        p.setPen(QPen(QColor(0x5F, 0xA8, 0xD8), f.length(0.006)));
        for (int i = 1; i < 4; ++i)
            p.drawLine(f.at(0.39, 0.50 + 0.035 * i), f.at(0.65, 0.50 + 0.035 * i));
    });
}

QImage withSunglasses(const Photo &photo)
{
    return drawnOnFace(photo, [](QPainter &p, const FaceFrame &f) {
        p.setPen(QPen(QColor(0x10, 0x10, 0x10), f.length(0.01)));
        p.setBrush(QColor(0x0C, 0x0C, 0x10));
        p.drawRoundedRect(f.rect(0.35, 0.265, 0.15, 0.12), f.length(0.03), f.length(0.03));
        p.drawRoundedRect(f.rect(0.52, 0.265, 0.15, 0.12), f.length(0.03), f.length(0.03));
        // The bridge spans the gap between the lenses, which end at 0.50 and begin again at 0.52.
        p.drawLine(f.at(0.50, 0.31), f.at(0.52, 0.31));
    });
}

QImage withHand(const Photo &photo)
{
    return drawnOnFace(photo, [](QPainter &p, const FaceFrame &f) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0x8C, 0x20, 200)); // warm light on the palm
        p.drawEllipse(f.rect(0.40, 0.50, 0.24, 0.17));
        // Fingers are 0.05 wide at a pitch of 0.058, leaving narrow gaps. They begin above the
        // palm and overlap it, and the translucent colour is denser where they do.
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(f.rect(0.405 + 0.058 * i, 0.47, 0.05, 0.12), f.length(0.025), f.length(0.025));
    });
}

QImage withScarf(const Photo &photo, double top)
{
    return drawnOnFace(photo, [top](QPainter &p, const FaceFrame &f) {
        QPainterPath scarf;
        scarf.moveTo(f.at(0.30, top));
        // Only the upper edge follows top; the lower edge is fixed, so a smaller value makes a
        // taller scarf.
        scarf.cubicTo(f.at(0.42, top - 0.03), f.at(0.62, top - 0.03), f.at(0.74, top));
        scarf.lineTo(f.at(0.76, 0.74));
        scarf.cubicTo(f.at(0.62, 0.78), f.at(0.42, 0.78), f.at(0.28, 0.74));
        scarf.closeSubpath();
        p.setPen(QPen(QColor(0x1E, 0x6E, 0x32), f.length(0.006)));
        p.setBrush(QColor(0x2E, 0x9E, 0x4A));
        p.drawPath(scarf);
        // Knitted ribs across it.
        p.setClipPath(scarf);
        // The ribs run from 0.44 to 0.78, beyond the scarf for the tops in use, and rely on the
        // clip to trim them to its outline. The outline is stroked before the clip is set, so its
        // outer half is kept.
        p.setPen(QPen(QColor(0x24, 0x84, 0x3C), f.length(0.008)));
        for (int i = 0; i < 18; ++i)
            p.drawLine(f.at(0.30 + 0.026 * i, 0.44), f.at(0.28 + 0.026 * i, 0.78));
    });
}

QImage turnedHead(const QImage &picture, QPointF headCentre, double headRadius, double degrees)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    // Shares pixels with out until scanLine detaches it, and so keeps the unturned picture.
    // Reading from out itself would pick up pixels already moved.
    const QImage source = out;
    const double theta = degrees * M_PI / 180;
    const double verticalRadius = headRadius * 1.1;
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        const double dy = (y - headCentre.y()) / verticalRadius;
        // Rows outside the ellipse stay as they are. Excluding exactly 1 also keeps halfWidth
        // above zero for the division below.
        if (std::abs(dy) >= 1) continue;
        // The head's half-width at this height (an ellipse), with a soft edge blended back.
        const double halfWidth = headRadius * std::sqrt(1 - dy * dy);
        for (int x = 0; x < out.width(); ++x) {
            const double u = (x - headCentre.x()) / halfWidth;
            if (std::abs(u) >= 1) continue;
            const double seen = std::asin(u);                 // angle of the surface point seen here
            // Works backwards from the output pixel to the place it came from. Turning by 30
            // degrees, the centre pixel (seen = 0) reads from -30 degrees, half a half-width to
            // the left, so features move right. Angles past the rim are clamped to it, which
            // repeats the rim's pixels there.
            const double original = std::clamp(seen - theta, -M_PI / 2, M_PI / 2);
            const double sourceX = headCentre.x() + halfWidth * std::sin(original);
            // The shift is full over the inner 85% of the half-width and falls to nothing at the
            // rim: at u = 0.925 it is halved. This joins the head to the unmoved background
            // without a step.
            const double edge = std::clamp((1 - std::abs(u)) / 0.15, 0.0, 1.0);   // 1 inside, 0 at the rim
            row[x] = sample(source, x + (sourceX - x) * edge, y);
        }
    }
    return out;
}

} // namespace demo_pictures
