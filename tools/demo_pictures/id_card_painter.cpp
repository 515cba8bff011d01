/*
 * Draws the two sides of a specimen identity card and can spoil a finished card with glare or a
 * hand. Each side is a lambda handed to paintCard, which supplies the blank card, the clip, the
 * unit u and the closing specimen mark, so the lambdas only place content. Positions and font
 * sizes are multiples of u, which keeps the layout the same at different widths. The holder's
 * printed details and the machine-readable lines start from the same constants, so the number and
 * dates agree between them.
 */
#include "id_card_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "card_parts.h"
#include "specimen_card.h"

namespace demo_pictures {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// "dd/mm/yyyy" as the zone writes dates: yymmdd.
QString mrzDate(std::string_view printed)
{
    // The slices rely on fixed positions: "01/01/1990" yields "90", "01" and "01", so 900101. The
    // century is dropped, and a date without its leading zeros would be cut in the wrong places.
    const QString date = text(printed);
    return date.mid(8, 2) + date.mid(3, 2) + date.left(2);
}

// Sums the characters with weights 7, 3, 1 repeating from the first one and keeps the last digit
// of the sum. Digits count as themselves, A to Z as 10 to 35. For 900101 that is 9*7 + 1*7 + 1*1 =
// 71, so the digit is 1. An empty field gives 0.
QChar checkDigit(const QString &field)
{
    static constexpr int weights[] = {7, 3, 1};
    int sum = 0;
    for (int i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        const int value = c.isDigit() ? c.digitValue() : c.isUpper() ? c.unicode() - 'A' + 10 : 0;   // '<' counts 0
        sum += value * weights[i % 3];
    }
    return QChar('0' + sum % 10);
}

// Brings a field to exactly `length` characters: a short one is filled on the right, a long one
// loses its tail, so lines built from it keep their fixed width.
QString padded(QString field, int length)
{
    return field.leftJustified(length, QLatin1Char('<'), true);
}

// A label and, under it, its value in bold; returns the height used.
double paintField(QPainter &p, double x, double y, double u, const QString &label, const QString &value, double valueSize,
                  QColor valueColour = Qt::black)
{
    p.setPen(QColor(0x20, 0x30, 0x50));
    p.setFont(cardFont(2.2 * u));
    // A point given to drawText is the baseline, not the top of the text. With valueSize 3.6 the
    // label stands on y + 2.4u, the value on y + 6.5u, and the returned height puts the next field
    // at y + 7.6u.
    p.drawText(QPointF(x, y + 2.4 * u), label);
    p.setPen(valueColour);
    p.setFont(cardFont(valueSize * u, true));
    p.drawText(QPointF(x, y + (2.9 + valueSize) * u), value);
    return (4.0 + valueSize) * u;
}

// A card of `width` pixels with `draw(painter, card rectangle, u)` drawn on it, clipped to its
// outline; u is one hundredth of the card's width.
template <typename Draw> QImage paintCard(int width, Draw draw)
{
    QImage card = blankCard(width);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = card.rect();
    // The clip has to be set before draw runs, and the specimen mark comes after it so that no
    // content covers the mark. A card 1200 pixels wide gives u = 12.
    clipToCard(p, r);
    draw(p, r, r.width() / 100);
    paintSpecimenMark(p, r);
    return card;
}

} // namespace

// Builds three lines of 30 characters. The first is 5 + 9 + 1 + 15: the prefix, the last nine
// digits of the number, their check digit and the whole number padded, here
// IDVNM0900123450001090012345<<<.
QStringList specimenMrzLines()
{
    using namespace specimen_card;
    const QString number = text(idNumber);
    const QString documentNumber = number.right(9);
    const QString line1 = QStringLiteral("IDVNM") + documentNumber + checkDigit(documentNumber) + padded(number, 15);
    const QString birth = mrzDate(dateOfBirth), expiry = mrzDate(dateOfExpiry);
    // These are 29 characters, and the slices below depend on their places: birth date and check
    // digit at 0 to 6, sex at 7, expiry and check digit at 8 to 14, country at 15 to 17, filler at
    // 18 to 28.
    QString line2 = birth + checkDigit(birth) + QChar::fromLatin1(mrzSex) + expiry + checkDigit(expiry) + QStringLiteral("VNM")
                  + padded({}, 11);
    line2 += checkDigit(line1.mid(5) + line2.mid(0, 7) + line2.mid(8, 7) + line2.mid(18, 11));
    QString name = text(mrzSurname) + QStringLiteral("<<") + text(mrzGivenNames);
    // Surname and given names are parted by two fillers, and a space inside them becomes one:
    // NGUYEN<<VAN<AN.
    name.replace(QLatin1Char(' '), QLatin1Char('<'));
    return {line1, line2, padded(name, 30)};
}

QImage paintIdCardFront(int width)
{
    using namespace specimen_card;
    return paintCard(width, [](QPainter &p, const QRectF &r, double u) {
        paintGuilloche(p, r, QColor(0xE6, 0xF2, 0xEE), QColor(0xD4, 0xE6, 0xF0), QColor(0x9C, 0xC8, 0xC0, 90));

        paintEmblem(p, QPointF(10 * u, 10 * u), 6.5 * u);
        p.setPen(QColor(0x10, 0x20, 0x40));
        p.setFont(cardFont(2.5 * u, true));
        p.drawText(QRectF(18 * u, 3 * u, 64 * u, 4 * u), Qt::AlignCenter, QStringLiteral("CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM"));
        p.setFont(cardFont(2.6 * u, true));
        p.drawText(QRectF(18 * u, 7 * u, 64 * u, 4 * u), Qt::AlignCenter, QStringLiteral("Độc lập - Tự do - Hạnh phúc"));
        p.setPen(QColor(0xC0, 0x10, 0x10));
        p.setFont(cardFont(4.2 * u, true));
        p.drawText(QRectF(18 * u, 11.5 * u, 64 * u, 5.5 * u), Qt::AlignCenter, QStringLiteral("CĂN CƯỚC CÔNG DÂN"));
        p.setPen(QColor(0x10, 0x20, 0x40));
        p.setFont(cardFont(2.4 * u));
        p.drawText(QRectF(18 * u, 17 * u, 64 * u, 3.5 * u), Qt::AlignCenter, QStringLiteral("Citizen Identity Card"));
        paintCodeBlock(p, QRectF(84 * u, 3 * u, 13 * u, 13 * u), 1990);

        const QRectF photo(4 * u, 22 * u, 22 * u, 29 * u);
        // A border 0.5u wide on every side; it is filled first so that the portrait covers its
        // middle.
        p.fillRect(photo.adjusted(-0.5 * u, -0.5 * u, 0.5 * u, 0.5 * u), QColor(0xF8, 0xF8, 0xF8));
        paintPortrait(p, photo);
        p.setPen(QColor(0x10, 0x20, 0x40));
        p.setFont(cardFont(1.8 * u));
        p.drawText(QRectF(2 * u, 52 * u, 26 * u, 3 * u), Qt::AlignCenter, QStringLiteral("Có giá trị đến: ") + text(dateOfExpiry));

        const double x = 29 * u;
        // The running top of the text column. Each field adds its own height, so resizing a value
        // shifts what follows: the tops are 22u, 29.6u, 37.2u, 43.8u, 47.4u and 54u.
        double y = 22 * u;
        y += paintField(p, x, y, u, QStringLiteral("Số / No.:"), text(idNumber), 3.6, QColor(0xC0, 0x10, 0x10));
        y += paintField(p, x, y, u, QStringLiteral("Họ và tên / Full name:"), text(fullName), 3.6);
        y += paintField(p, x, y, u, QStringLiteral("Ngày sinh / Date of birth:"), text(dateOfBirth), 2.6);
        // Sex and nationality share a row with each value beside its label, which paintField
        // cannot lay out. Pen, font and the 3.6u step are therefore given by hand.
        p.setPen(QColor(0x20, 0x30, 0x50));
        p.setFont(cardFont(2.2 * u));
        p.drawText(QPointF(x, y + 2.4 * u), QStringLiteral("Giới tính / Sex:"));
        p.drawText(QPointF(x + 30 * u, y + 2.4 * u), QStringLiteral("Quốc tịch / Nationality:"));
        p.setPen(Qt::black);
        p.setFont(cardFont(2.4 * u, true));
        p.drawText(QPointF(x + 17 * u, y + 2.4 * u), text(sex));
        p.drawText(QPointF(x + 56 * u, y + 2.4 * u), text(nationality));
        y += 3.6 * u;
        y += paintField(p, x, y, u, QStringLiteral("Quê quán / Place of origin:"), text(placeOfOrigin), 2.6);
        paintField(p, x, y, u, QStringLiteral("Nơi thường trú / Place of residence:"), text(placeOfResidence), 2.6);
    });
}

QImage paintIdCardBack(int width)
{
    using namespace specimen_card;
    return paintCard(width, [](QPainter &p, const QRectF &r, double u) {
        paintGuilloche(p, r, QColor(0xE8, 0xEE, 0xF6), QColor(0xEE, 0xF4, 0xEA), QColor(0xA8, 0xB8, 0xD8, 80));

        // Contact chip.
        const QRectF chip(6 * u, 6 * u, 13 * u, 10 * u);
        QLinearGradient gold(chip.topLeft(), chip.bottomRight());
        gold.setColorAt(0, QColor(0xE8, 0xC8, 0x70));
        gold.setColorAt(1, QColor(0xB8, 0x90, 0x38));
        p.setPen(QPen(QColor(0x80, 0x60, 0x20), 0.3 * u));
        p.setBrush(gold);
        p.drawRoundedRect(chip, 1.5 * u, 1.5 * u);
        p.drawLine(QPointF(chip.left(), chip.center().y()), QPointF(chip.right(), chip.center().y()));
        p.drawLine(QPointF(chip.center().x(), chip.top()), QPointF(chip.center().x(), chip.bottom()));
        // Drops the gold brush, which drawPath would otherwise use to fill the curves of the
        // signature.
        p.setBrush(Qt::NoBrush);

        paintField(p, 24 * u, 4.5 * u, u, QStringLiteral("Đặc điểm nhân dạng / Personal identification:"), text(personalIdentification), 2.4);
        p.setPen(QColor(0x20, 0x30, 0x50));
        p.setFont(cardFont(2.2 * u));
        p.drawText(QPointF(24 * u, 15.5 * u), QStringLiteral("Ngày, tháng, năm / Date, month, year:"));
        p.setPen(Qt::black);
        p.setFont(cardFont(2.4 * u, true));
        p.drawText(QPointF(68 * u, 15.5 * u), text(dateOfIssue));

        // The issuing officer's title, signature and name.
        p.setPen(QColor(0x20, 0x30, 0x50));
        p.setFont(cardFont(1.9 * u, true));
        p.drawText(QRectF(36 * u, 17 * u, 52 * u, 6 * u), Qt::AlignCenter | Qt::TextWordWrap, text(issuedBy));
        p.setPen(QPen(QColor(0x20, 0x30, 0x90), 0.4 * u));
        QPainterPath signature;
        signature.moveTo(48 * u, 29.5 * u);
        signature.cubicTo(52 * u, 24 * u, 55 * u, 32 * u, 59 * u, 26.5 * u);
        signature.cubicTo(62 * u, 23.5 * u, 64 * u, 31 * u, 70 * u, 27 * u);
        p.drawPath(signature);
        p.setPen(Qt::black);
        p.setFont(cardFont(2.3 * u, true));
        p.drawText(QRectF(36 * u, 31 * u, 52 * u, 3.5 * u), Qt::AlignCenter, text(signedBy));

        // Left and right index fingerprints.
        const QString fingers[] = {QStringLiteral("Ngón trỏ trái"), QStringLiteral("Ngón trỏ phải")};
        for (int i = 0; i < 2; ++i) {
            // The boxes start at 4u and 19u. Their captions are 4u wider than the boxes, so 15u,
            // the same as the step, and they meet at 17u without overlapping.
            const QRectF box((4 + i * 15) * u, 19 * u, 11 * u, 14 * u);
            paintFingerprint(p, box);
            p.setPen(QColor(0x20, 0x30, 0x50));
            p.setFont(cardFont(1.6 * u));
            p.drawText(QRectF(box.left() - 2 * u, box.bottom() + 0.4 * u, box.width() + 4 * u, 2.6 * u), Qt::AlignCenter, fingers[i]);
        }

        // The strip runs from 38u to the bottom edge, clear of the fingerprint captions, which end
        // at 36u.
        paintMrz(p, QRectF(0, 38 * u, r.width(), r.height() - 38 * u), specimenMrzLines());
    });
}

// The card comes by value, so the caller's image stays as it was. On a 1200 pixel card the spot
// has a radius of 432 pixels, nearly opaque for the first 55% and fading to nothing at its rim;
// beyond that the last stop's zero alpha leaves the card unchanged.
QImage withGlare(QImage card)
{
    QPainter p(&card);
    const double w = card.width(), h = card.height();
    QRadialGradient glare(QPointF(0.56 * w, 0.5 * h), 0.36 * w);
    glare.setColorAt(0, QColor(255, 255, 255, 255));
    glare.setColorAt(0.55, QColor(255, 255, 255, 235));
    glare.setColorAt(1, QColor(255, 255, 255, 0));
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);   // only where the card is
    p.fillRect(card.rect(), glare);
    return card;
}

// Paints in the normal mode, so unlike the glare it also covers transparent corners. The palm
// reaches past the right and bottom edges and is cut off there.
QImage withHoldingHand(QImage card)
{
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = card.width(), h = card.height();
    QLinearGradient skin(QPointF(0.5 * w, h), QPointF(w, 0.3 * h));
    skin.setColorAt(0, QColor(0xC8, 0x8A, 0x62));
    skin.setColorAt(1, QColor(0xE4, 0xAE, 0x86));
    p.setPen(QPen(QColor(0x9A, 0x64, 0x44), 0.004 * w));
    p.setBrush(skin);
    p.drawEllipse(QRectF(0.55 * w, 0.42 * h, 0.5 * w, 0.75 * h));   // the palm
    for (int i = 0; i < 4; ++i) {                                   // fingers over the card
        // Without save and restore the shifts and turns would add up from finger to finger. Each
        // finger is drawn around its own origin, mostly upwards, and the turn of -22 degrees leans
        // its tip to the left.
        p.save();
        p.translate((0.6 + 0.085 * i) * w, 0.5 * h);
        p.rotate(-22);
        p.drawRoundedRect(QRectF(-0.035 * w, -0.42 * h, 0.075 * w, 0.5 * h), 0.035 * w, 0.035 * w);
        p.restore();
    }
    return card;
}

} // namespace demo_pictures
