/*
 * Draws simplified documents on a card of one fixed width, chosen by kind. paintOtherDocument
 * prepares the card and its clip, runs the case for the kind and lays the specimen mark over the
 * result. Most positions are absolute pixels, so changing kCardW would not rescale them. The
 * helpers share one painter and leave their pen, brush or font set on it, so a step that needs
 * other settings must set them itself.
 */
#include "other_documents.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include "card_parts.h"

namespace demo_pictures {
namespace {

constexpr int kCardW = 856; // 10 px per mm

// Lines of text, drawn as bars of varied length.
void textLines(QPainter &p, double x, double y, double width, int lines, double gap, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Seeding from the place and the line count gives a block the same bars on every run. For x =
    // 300, y = 190 and 7 lines the seed is 12537. Each bar is then between 55% and just under 100%
    // of `width`.
    QRandomGenerator random(static_cast<quint32>(x * 31 + y * 17 + lines));
    for (int i = 0; i < lines; ++i)
        p.drawRect(QRectF(x, y + i * gap, width * (0.55 + 0.45 * random.bounded(1.0)), gap * 0.35));
}

void title(QPainter &p, QRectF box, const QString &words, QColor colour, int pixelSize)
{
    p.setFont(cardFont(pixelSize, true));
    p.setPen(colour);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, words);
}

// The colours run diagonally, from the top left corner to the bottom right one.
void background(QPainter &p, QRectF card, QColor top, QColor bottom)
{
    QLinearGradient gradient(card.topLeft(), card.bottomRight());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(card, gradient);
}

} // namespace

QImage paintOtherDocument(OtherDocument kind)
{
    QImage card = blankCard(kCardW);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = card.rect();
    clipToCard(p, r);
    // There is no default case: a new kind without a case here would come out as a blank card with
    // only the specimen mark.
    switch (kind) {
    case OtherDocument::frontCCCD:
        background(p, r, QColor(0xDF, 0xF2, 0xE6), QColor(0xC4, 0xE4, 0xD2));
        p.fillRect(QRectF(0, 0, r.width(), 150), QColor(0x1E, 0x5A, 0xA8));
        paintEmblem(p, {95, 75}, 55);
        title(p, {180, 20, 560, 40}, QStringLiteral("CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM"), Qt::white, 24);
        title(p, {180, 70, 560, 60}, QStringLiteral("CĂN CƯỚC CÔNG DÂN"), QColor(0xFF, 0xE0, 0x60), 44);
        paintPortrait(p, {40, 190, 220, 290});
        textLines(p, 300, 190, 520, 7, 44, QColor(0x20, 0x40, 0x30));
        break;
    case OtherDocument::backCCCD:
        background(p, r, QColor(0xF3, 0xE9, 0xD5), QColor(0xE6, 0xD6, 0xB8));
        paintFingerprint(p, {560, 40, 130, 160});
        paintFingerprint(p, {705, 40, 130, 160});
        p.setPen(QPen(QColor(0xC8, 0x10, 0x2E), 6));
        // Without a brush the ellipse stays a ring and the background shows through.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(200, 400), 90, 90);
        textLines(p, 40, 50, 480, 6, 46, QColor(0x50, 0x40, 0x30));
        break;
    case OtherDocument::frontCMND:
        background(p, r, QColor(0xC6, 0xDB, 0xF2), QColor(0xA9, 0xC8, 0xEA));
        p.setPen(QPen(QColor(0x7F, 0xA6, 0xD6), 2));
        p.setBrush(Qt::NoBrush);
        // The radii grow from 20 by 10 to 488 by 283. As the rings are not filled, a later one
        // does not hide those inside it.
        for (int i = 0; i < 40; ++i)
            p.drawEllipse(QPointF(430, 300), 20.0 + i * 12, 10.0 + i * 7);
        paintEmblem(p, {110, 110}, 70);
        title(p, {220, 40, 600, 60}, QStringLiteral("CHỨNG MINH NHÂN DÂN"), QColor(0xC8, 0x10, 0x2E), 46);
        paintPortrait(p, {50, 240, 180, 240});
        textLines(p, 270, 140, 540, 7, 50, QColor(0x10, 0x20, 0x60));
        break;
    case OtherDocument::backCMND:
        background(p, r, QColor(0xDE, 0xD8, 0xF0), QColor(0xCB, 0xC2, 0xE6));
        p.setPen(QPen(QColor(0x50, 0x48, 0x80), 3));
        // Five lines from y = 60 to y = 300 bound four rows; the vertical line covers the same
        // span and parts them into two columns.
        for (int i = 0; i <= 4; ++i)
            p.drawLine(QPointF(40, 60 + i * 60), QPointF(816, 60 + i * 60));
        p.drawLine(QPointF(430, 60), QPointF(430, 300));
        paintFingerprint(p, {60, 330, 160, 180});
        paintFingerprint(p, {250, 330, 160, 180});
        textLines(p, 460, 360, 350, 3, 50, QColor(0x30, 0x28, 0x60));
        break;
    case OtherDocument::passport:
        background(p, r, QColor(0xF7, 0xE4, 0xDA), QColor(0xEC, 0xCF, 0xC2));
        title(p, {40, 20, 760, 50}, QStringLiteral("HỘ CHIẾU / PASSPORT"), QColor(0x5A, 0x1E, 0x1E), 38);
        paintPortrait(p, {40, 90, 230, 290});
        textLines(p, 310, 100, 500, 6, 46, QColor(0x50, 0x30, 0x30));
        // These lines are fixed strings, so a change to the data in specimen_card does not reach
        // them.
        paintMrz(p, {0, 400, r.width(), r.height() - 400},
                 {QStringLiteral("P<VNMNGUYEN<<VAN<AN<<<<<<<<<<<<<<<<<<<<<<<<<"), QStringLiteral("C0000000<0VNM9001014M4001018<<<<<<<<<<<<<<06")});
        break;
    }
    paintSpecimenMark(p, r);
    return card;
}

} // namespace demo_pictures
