/*
 * Draws the separate pieces of a card with QPainter, each placed by fractions of the rectangle or
 * radius it is given, so the artwork scales with the card. Painters that change pen, brush, font,
 * clip or transform restore them before returning; clipToCard is the exception, since its clip has
 * to outlast the call. The same arguments give the same drawing, as the one random source is
 * seeded by the caller. Later shapes cover earlier ones, so the order of calls decides what stays
 * visible.
 */
#include "card_parts.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace demo_pictures {

// The size is rounded to whole pixels and kept at 1 or more, because Qt does not accept a pixel
// size of zero or below.
QFont cardFont(double pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setBold(bold);
    return font;
}

QFont monoFont(double pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    return font;
}

// The height follows from the ID-1 ratio: 856 pixels wide gives 540 high. The fill is needed
// because a new QImage starts with uninitialised pixels.
QImage blankCard(int width)
{
    QImage card(width, int(std::lround(width / kCardAspect)), QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::transparent);
    return card;
}

// Leaves the clip set on the painter, so it limits all later drawing until the caller changes or
// restores it. The corner radius is 4% of the width, about 34 pixels on an 856-pixel card.
void clipToCard(QPainter &p, QRectF card)
{
    QPainterPath rounded;
    rounded.addRoundedRect(card, card.width() * 0.04, card.width() * 0.04);
    p.setClipPath(rounded);
}

void paintGuilloche(QPainter &p, QRectF area, QColor top, QColor bottom, QColor lines)
{
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(area, gradient);
    p.save();
    p.setPen(QPen(lines, std::max(1.0, area.width() / 900)));
    p.setBrush(Qt::NoBrush);
    // The waves start height/40 apart but swing by height/30, so neighbours cross, and the 0.7
    // phase step keeps them from running parallel. Each spans 12 radians, nearly two periods, in
    // steps of width/120, so the area must have a positive width.
    for (int i = 0; i < 40; ++i) {
        QPainterPath path;
        const double y0 = area.top() + area.height() * i / 40.0;
        path.moveTo(area.left(), y0);
        for (double x = 0; x <= area.width(); x += area.width() / 120)
            path.lineTo(area.left() + x, y0 + area.height() / 30 * std::sin(x / area.width() * 12 + i * 0.7));
        p.drawPath(path);
    }
    p.restore();
}

void paintEmblem(QPainter &p, QPointF centre, double radius)
{
    p.save();
    p.setPen(QPen(QColor(0xC8, 0x9B, 0x2C), radius / 10));
    p.setBrush(QColor(0xD0, 0x21, 0x2A));
    p.drawEllipse(centre, radius, radius);
    QPainterPath star;
    // Ten points 36 degrees apart alternate between the outer radius (even i) and the inner one
    // (odd i). Starting at -90 degrees puts the first tip at the top, because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? radius * 0.25 : radius * 0.62;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        i ? star.lineTo(point) : star.moveTo(point);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD7, 0x00));
    p.drawPath(star);
    p.restore();
}

void paintCodeBlock(QPainter &p, QRectF area, quint32 seed)
{
    QRandomGenerator random(seed);
    const int cells = 25;
    // The cell size comes from the width alone, so the area is expected to be square.
    const double cell = area.width() / cells;
    p.fillRect(area, Qt::white);
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            const bool finder = (x < 7 && y < 7) || (x >= cells - 7 && y < 7) || (x < 7 && y >= cells - 7);
            // Drawn for every cell, even where a finder pattern then replaces it, so the random
            // sequence advances by exactly one per cell and a seed gives a fixed pattern.
            bool dark = random.bounded(2) == 1;
            if (finder) {
                // Maps the far corners onto 0 to 6 as well: x = 18 becomes 0 and x = 24 becomes 6.
                // One test then serves all three patterns: a dark outer ring, a light ring at 1
                // and 5, and a dark 3 × 3 centre.
                const int fx = x >= cells - 7 ? x - (cells - 7) : x, fy = y >= cells - 7 ? y - (cells - 7) : y;
                dark = fx == 0 || fy == 0 || fx == 6 || fy == 6 || (fx >= 2 && fx <= 4 && fy >= 2 && fy <= 4);
            }
            // The extra half pixel makes neighbouring squares overlap, which hides seams when the
            // cell size is fractional.
            if (dark) p.fillRect(QRectF(area.left() + x * cell, area.top() + y * cell, cell + 0.5, cell + 0.5), Qt::black);
        }
}

void paintPortrait(QPainter &p, QRectF box)
{
    p.save();
    // Needed because the shoulders reach down to 1.14 of the height; the clip cuts off their
    // rounded lower corners.
    p.setClipRect(box);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient backdrop(box.topLeft(), box.bottomLeft());
    backdrop.setColorAt(0, QColor(0xE8, 0xEE, 0xF4));
    backdrop.setColorAt(1, QColor(0xC4, 0xD2, 0xE0));
    p.fillRect(box, backdrop);
    const double w = box.width(), h = box.height(), x = box.left(), y = box.top();
    p.setPen(Qt::NoPen);
    // Shoulders in a dark shirt, a white collar, the neck.
    p.setBrush(QColor(0x2C, 0x34, 0x48));
    p.drawRoundedRect(QRectF(x + 0.06 * w, y + 0.74 * h, 0.88 * w, 0.4 * h), 0.3 * w, 0.3 * w);
    p.setBrush(QColor(0xF4, 0xF4, 0xF0));
    QPainterPath collar;
    collar.moveTo(x + 0.36 * w, y + 0.74 * h);
    collar.lineTo(x + 0.5 * w, y + 0.9 * h);
    collar.lineTo(x + 0.64 * w, y + 0.74 * h);
    collar.closeSubpath();
    p.drawPath(collar);
    // The neck is a darker shade and is drawn before the head, whose lower edge at 0.66 of the
    // height covers the neck's top at 0.60.
    const QColor skin(0xE2, 0xB4, 0x8E);
    p.setBrush(skin.darker(108));
    p.drawRect(QRectF(x + 0.41 * w, y + 0.6 * h, 0.18 * w, 0.16 * h));
    // Head, ears, hair.
    p.setBrush(skin);
    p.drawEllipse(QRectF(x + 0.25 * w, y + 0.34 * h, 0.08 * w, 0.12 * h));
    p.drawEllipse(QRectF(x + 0.67 * w, y + 0.34 * h, 0.08 * w, 0.12 * h));
    p.drawEllipse(QRectF(x + 0.29 * w, y + 0.16 * h, 0.42 * w, 0.5 * h));
    p.setBrush(QColor(0x1E, 0x1A, 0x18));
    QPainterPath hair;
    hair.moveTo(x + 0.28 * w, y + 0.38 * h);
    // The first curve arches over the crown from left to right; the second returns on a lower arc,
    // which leaves the forehead uncovered.
    hair.cubicTo(x + 0.24 * w, y + 0.08 * h, x + 0.76 * w, y + 0.06 * h, x + 0.72 * w, y + 0.38 * h);
    hair.cubicTo(x + 0.68 * w, y + 0.24 * h, x + 0.4 * w, y + 0.22 * h, x + 0.28 * w, y + 0.38 * h);
    p.drawPath(hair);
    // Brows, eyes, nose, mouth.
    const QColor line(0x3A, 0x2A, 0x22);
    p.setPen(QPen(line, std::max(1.0, 0.02 * w), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 0.36 * w, y + 0.36 * h), QPointF(x + 0.46 * w, y + 0.35 * h));
    p.drawLine(QPointF(x + 0.54 * w, y + 0.35 * h), QPointF(x + 0.64 * w, y + 0.36 * h));
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    p.drawEllipse(QPointF(x + 0.41 * w, y + 0.41 * h), 0.025 * w, 0.018 * h);
    p.drawEllipse(QPointF(x + 0.59 * w, y + 0.41 * h), 0.025 * w, 0.018 * h);
    p.setPen(QPen(skin.darker(118), std::max(1.0, 0.015 * w), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 0.5 * w, y + 0.45 * h), QPointF(x + 0.485 * w, y + 0.5 * h));
    p.setPen(QPen(QColor(0xA0, 0x50, 0x48), std::max(1.0, 0.02 * w), Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. From
    // 200 degrees over 140 is the lower part of the ellipse, which makes a smile.
    p.drawArc(QRectF(x + 0.42 * w, y + 0.5 * h, 0.16 * w, 0.06 * h), 200 * 16, 140 * 16);
    p.restore();
}

void paintFingerprint(QPainter &p, QRectF box)
{
    p.save();
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), std::max(1.0, box.width() / 50)));
    p.setBrush(QColor(0xF7, 0xF7, 0xF4));
    p.drawRect(box);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x50, 0x50, 0x60, 170), std::max(1.0, box.width() / 40)));
    // The largest ridge, k = 7, has radii of 0.385 of the width and 0.399 of the height, so the
    // ridges stay inside the box.
    for (int k = 1; k < 8; ++k)
        p.drawEllipse(box.center(), k * box.width() * 0.055, k * box.height() * 0.057);
    p.restore();
}

void paintMrz(QPainter &p, QRectF band, const QStringList &lines)
{
    p.save();
    p.fillRect(band, QColor(255, 255, 255, 190));
    p.setPen(Qt::black);
    // One extra line is shared as half-line margins above and below: three lines in an 80-pixel
    // band are 20 high and start at 10, 30 and 50. It also keeps the divisor above zero for an
    // empty list.
    const double lineHeight = band.height() / (lines.size() + 1);
    p.setFont(monoFont(lineHeight * 0.78));
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRectF(band.left() + band.width() * 0.04, band.top() + lineHeight * (0.5 + i), band.width() * 0.92, lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    p.restore();
}

void paintSpecimenMark(QPainter &p, QRectF card)
{
    p.save();
    // Moving the origin to the centre before rotating makes the text turn about the middle of the
    // card. The negative angle lifts its right end, and the low alpha lets the artwork show
    // through.
    p.translate(card.center());
    p.rotate(-18);
    p.setPen(QColor(200, 0, 0, 50));
    p.setFont(cardFont(card.height() * 0.16, true));
    p.drawText(QRectF(-card.width() / 2, -card.height() / 4, card.width(), card.height() / 2), Qt::AlignCenter,
               QStringLiteral("MẪU / SPECIMEN"));
    p.restore();
}

} // namespace demo_pictures
