#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QStringList>

// Pieces the drawn identity documents share: fonts, the state emblem, a QR-like block, the
// holder's portrait (an illustration, never a real person), fingerprint boxes, the
// machine-readable zone and the specimen mark.
namespace demo_pictures {

// ID-1 card proportions (85.6 × 54 mm).
inline constexpr double kCardAspect = 85.6 / 54.0;

QFont cardFont(double pixelSize, bool bold = false);
QFont monoFont(double pixelSize);

// A transparent card of `width` pixels (ID-1 shape) and a painter clipped to its rounded outline.
QImage blankCard(int width);
void clipToCard(QPainter &p, QRectF card);

// Fine wavy security lines over a pale gradient, as printed cards have.
void paintGuilloche(QPainter &p, QRectF area, QColor top, QColor bottom, QColor lines);
void paintEmblem(QPainter &p, QPointF centre, double radius);
// A QR-like block of squares with its three finder patterns (it encodes nothing).
void paintCodeBlock(QPainter &p, QRectF area, quint32 seed);
// A drawn head-and-shoulders portrait filling `box`.
void paintPortrait(QPainter &p, QRectF box);
// One fingerprint box with concentric ridges.
void paintFingerprint(QPainter &p, QRectF box);
// Lines of OCR-B-like text on a pale band.
void paintMrz(QPainter &p, QRectF band, const QStringList &lines);
// "MẪU / SPECIMEN" across the card.
void paintSpecimenMark(QPainter &p, QRectF card);

} // namespace demo_pictures
