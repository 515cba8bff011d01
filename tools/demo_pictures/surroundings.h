#pragma once
#include <QImage>
#include <QRect>

// What the camera sees around the subject: a wooden table under a card, a plain wall behind a face.
namespace demo_pictures {

QImage table(QSize size);
QImage wall(QSize size);

// `card` lying on `table`: as wide as `widthShare` of `window`, centred in it (moved right by
// `shift` of the window's width), with its shadow.
QImage cardOnTable(QImage table, const QImage &card, QRect window, double widthShare = 0.94, double shift = 0);

} // namespace demo_pictures
