#pragma once
#include <QImage>

// The two sides of a citizen identity card in the Vietnamese style, with fictitious data and a
// "MẪU / SPECIMEN" mark, drawn at `width` pixels (the card's 85.6 x 54 mm shape).
QImage paintIdCardFront(int width, const QImage &portrait);
QImage paintIdCardBack(int width);

// The card lying on a table, seen by a portrait camera of `size`, filling the card guide window.
QImage cardOnTable(const QImage &card, QSize size);
