#pragma once
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

// Face pictures made from public-domain photographs that Debian ships: a person placed in the
// face screens' oval, what may cover the face, a head turned to either side.
namespace demo_pictures {

// A photograph and where the face is in it (its centre and width, in fractions of the photograph).
struct Photo {
    QImage image;
    QPointF faceCentre;
    double faceWidth = 0;
};

// Reads a photograph (upright, whatever its EXIF says); a null image when it cannot be read.
QImage readPhoto(const QString &path);

// The person of `photo` in front of `background`, the face `faceShare` of the window's width wide
// and centred at `at` (fractions of the window). With a `clip`, only that part of the picture
// changes.
QImage personInWindow(QImage background, const Photo &photo, QRect window, double faceShare, QPointF at = {0.5, 0.5},
                      QRectF clip = {});

// Covers drawn over the face of a photograph.
QImage withMask(const Photo &photo);        // a blue surgical mask
QImage withSunglasses(const Photo &photo);
QImage withHand(const Photo &photo);        // a hand in warm light over the mouth
// A green knitted scarf over the chin, its upper edge at `top` of the face (0.47: over the mouth
// too; 0.55: just under it).
QImage withScarf(const Photo &photo, double top);

// The same picture with the head turned by `degrees` about the vertical axis (positive: towards
// the picture's right), by mapping the head, a `headRadius`-wide ellipse, onto a cylinder.
QImage turnedHead(const QImage &picture, QPointF headCentre, double headRadius, double degrees);

} // namespace demo_pictures
