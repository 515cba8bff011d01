/*
 * Paints both sides of a specimen identity card and lays a finished card on a wooden table as a
 * camera would see it. Each side starts as a transparent image, is clipped to rounded corners,
 * gets its wavy background, then its texts and shapes, and last the specimen mark, which must lie
 * over everything else. Positions and font sizes are multiples of u, a hundredth of the card's
 * width, so the layout scales with the width asked for. The random patterns use fixed seeds, so
 * repeated runs draw the same picture.
 */
#include "id_card_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>

namespace {

// Width over height, about 1.585: a card 1200 pixels wide becomes int(757.009) = 757 pixels high,
// or about 63 u.
constexpr double cardAspect = 85.6 / 54.0;

QFont font(double pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // The size is cut to whole pixels (2.9 u at u = 12 is 34.8, so 34) and kept at 1 or more,
    // because Qt rejects a pixel size of zero.
    f.setPixelSize(std::max(1, int(pixelSize)));
    f.setBold(bold);
    return f;
}

// Fine wavy security lines over a pale background, as printed cards have.
void paintGuilloche(QPainter &p, QRectF area, QColor top, QColor bottom, QColor lines)
{
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(area, gradient);
    // The pen grows with the card, 1.33 pixels at a width of 1200, and stays at 1 pixel below 900
    // so the lines don't fade out.
    p.setPen(QPen(lines, std::max(1.0, area.width() / 900)));
    // Lines start 1/40 of the height apart and swing by 1/30 of it, each 0.7 radians ahead of the
    // one above. Two neighbours differ by at most 2 * sin(0.35) / 30 = 0.023 of the height, just
    // under the 0.025 spacing, so they bunch and spread but never cross. A larger phase step or
    // swing would make them cross.
    for (int i = 0; i < 40; ++i) {
        QPainterPath path;
        const double y0 = area.top() + area.height() * i / 40.0;
        path.moveTo(area.left(), y0);
        // The area needs a positive width: with zero the step would be zero too and the loop would
        // not end. Across the width the sine runs through 12 radians, nearly two waves.
        for (double x = 0; x <= area.width(); x += area.width() / 120)
            path.lineTo(area.left() + x, y0 + area.height() / 30 * std::sin(x / area.width() * 12 + i * 0.7));
        p.drawPath(path);
    }
}

void paintEmblem(QPainter &p, QPointF centre, double radius)
{
    p.setPen(QPen(QColor(0xC8, 0x9B, 0x2C), radius / 10));
    p.setBrush(QColor(0xD0, 0x21, 0x2A));
    p.drawEllipse(centre, radius, radius);
    QPainterPath star;
    // Ten points, 36 degrees apart, alternate between the outer radius (0.62) and the inner one
    // (0.25), which gives five tips. The angle starts at -90 degrees, which points up because y
    // grows downwards.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? radius * 0.25 : radius * 0.62;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        i ? star.lineTo(point) : star.moveTo(point);
    }
    star.closeSubpath();
    // The ring's gold pen is still set and would outline the star as well.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD7, 0x00));
    p.drawPath(star);
}

// A QR-like block of squares (it encodes nothing).
void paintCodeBlock(QPainter &p, QRectF area, quint32 seed)
{
    // The seed alone decides the pattern, so the same seed gives the same block on every card.
    QRandomGenerator random(seed);
    const int cells = 25;
    const double cell = area.width() / cells;
    p.fillRect(area, Qt::white);
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            // True in three 7 x 7 corners; the bottom right corner stays random, as in a real QR
            // code.
            const bool finder = (x < 7 && y < 7) || (x >= cells - 7 && y < 7) || (x < 7 && y >= cells - 7);
            // A number is drawn for finder cells too, although it is then overwritten, so the
            // random cells keep their pattern if the finder shape changes.
            bool dark = random.bounded(2) == 1;
            if (finder) {
                // Brings each corner to coordinates 0 to 6: x = 18 becomes 0 and x = 24 becomes 6.
                // The outer ring (0 or 6) and the 3 x 3 core (2 to 4) are dark, and the ring
                // between them (1 and 5) stays light.
                const int fx = x >= cells - 7 ? x - (cells - 7) : x, fy = y >= cells - 7 ? y - (cells - 7) : y;
                dark = fx == 0 || fy == 0 || fx == 6 || fy == 6 || (fx >= 2 && fx <= 4 && fy >= 2 && fy <= 4);
            }
            // The extra half pixel makes neighbouring dark cells overlap; with antialiasing, cells
            // of fractional size would otherwise show pale seams.
            if (dark) p.fillRect(QRectF(area.left() + x * cell, area.top() + y * cell, cell + 0.5, cell + 0.5), Qt::black);
        }
}

void paintSpecimen(QPainter &p, QRectF card)
{
    // The move and the turn below apply to all later drawing, so the painter's state is put back
    // at the end.
    p.save();
    p.translate(card.center());
    p.rotate(-18);
    // An alpha of 45 out of 255 keeps the texts under the mark readable.
    p.setPen(QColor(200, 0, 0, 45));
    p.setFont(font(card.height() * 0.16, true));
    // The origin is now the card's centre, so the rectangle reaches equally far to both sides of
    // it and the text turns about the middle.
    p.drawText(QRectF(-card.width() / 2, -card.height() / 4, card.width(), card.height() / 2), Qt::AlignCenter,
               QStringLiteral("MẪU / SPECIMEN"));
    p.restore();
}

QImage blankCard(int width)
{
    QImage card(width, int(width / cardAspect), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing them also leaves the corners outside the clip
    // see-through, so the table shows there.
    card.fill(Qt::transparent);
    return card;
}

// The clip stays on the painter for everything drawn after it, so this has to come before the
// background. The corner radius, 4% of the width, is the one cardOnTable gives the shadow.
void clipToCard(QPainter &p, QRectF r)
{
    QPainterPath rounded;
    rounded.addRoundedRect(r, r.width() * 0.04, r.width() * 0.04);
    p.setClipPath(rounded);
}

} // namespace

QImage paintIdCardFront(int width, const QImage &portrait)
{
    QImage card = blankCard(width);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = card.rect();
    const double u = r.width() / 100;   // one hundredth of the card's width
    clipToCard(p, r);
    paintGuilloche(p, r, QColor(0xE6, 0xF2, 0xEE), QColor(0xD4, 0xE6, 0xF0), QColor(0x9C, 0xC8, 0xC0, 90));

    paintEmblem(p, QPointF(10 * u, 10 * u), 6.5 * u);
    p.setPen(QColor(0x10, 0x20, 0x40));
    p.setFont(font(2.9 * u, true));
    p.drawText(QRectF(18 * u, 3 * u, 64 * u, 4 * u), Qt::AlignCenter, QStringLiteral("CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM"));
    p.setFont(font(2.6 * u, true));
    p.drawText(QRectF(18 * u, 7 * u, 64 * u, 4 * u), Qt::AlignCenter, QStringLiteral("Độc lập - Tự do - Hạnh phúc"));
    p.setPen(QColor(0xC0, 0x10, 0x10));
    p.setFont(font(4.2 * u, true));
    p.drawText(QRectF(18 * u, 11.5 * u, 64 * u, 5.5 * u), Qt::AlignCenter, QStringLiteral("CĂN CƯỚC CÔNG DÂN"));
    p.setPen(QColor(0x10, 0x20, 0x40));
    p.setFont(font(2.4 * u));
    p.drawText(QRectF(18 * u, 17 * u, 64 * u, 3.5 * u), Qt::AlignCenter, QStringLiteral("Citizen Identity Card"));
    paintCodeBlock(p, QRectF(84 * u, 3 * u, 13 * u, 13 * u), 1990);

    // Portrait with a pale frame.
    const QRectF photo(4 * u, 22 * u, 22 * u, 29 * u);
    p.fillRect(photo.adjusted(-0.5 * u, -0.5 * u, 0.5 * u, 0.5 * u), QColor(0xF8, 0xF8, 0xF8));
    // Scaling by expanding covers the photo area in both directions, and the source rectangle
    // below cuts the surplus evenly from both sides. At a card width of 1200 the area is 264 x
    // 348; a 240 x 320 portrait grows by 1.1 to 264 x 352, so 2 pixels go at the top and 2 at the
    // bottom.
    const QImage face = portrait.scaled(photo.size().toSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawImage(photo, face, QRectF((face.width() - photo.width()) / 2, (face.height() - photo.height()) / 2, photo.width(), photo.height()));
    p.setFont(font(1.8 * u));
    p.drawText(QRectF(2 * u, 52 * u, 26 * u, 3 * u), Qt::AlignCenter, QStringLiteral("Có giá trị đến: 01/01/2040"));

    // A big field has its value in large type; an empty value means the label stands alone on its
    // line.
    struct Field { const char *label; const char *value; bool big; };
    const Field fields[] = {
        {"Số / No.:", "001090012345", true},
        {"Họ và tên / Full name:", "NGUYỄN VĂN AN", true},
        {"Ngày sinh / Date of birth:", "01/01/1990", false},
        {"Giới tính / Sex:   Nam      Quốc tịch / Nationality:   Việt Nam", "", false},
        {"Quê quán / Place of origin:", "Phường Mẫu, Quận Minh Họa, Hà Nội", false},
        {"Nơi thường trú / Place of residence:", "Số 1 Đường Ví Dụ, Phường Mẫu, Hà Nội", false},
    };
    // The top of the current field, starting level with the portrait. Text is placed by its
    // baseline, hence the offsets added to y below.
    double y = 22 * u;
    // The fields start at 22, 29.6, 37.2, 44, 47.6 and 54.4 u. The last value's baseline is then
    // at 59.8 u on a card about 63 u high, so there is no room for another field without
    // tightening the steps.
    for (const Field &field : fields) {
        p.setPen(QColor(0x20, 0x30, 0x50));
        p.setFont(font(2.2 * u));
        const QString label = QString::fromUtf8(field.label);
        const QString value = QString::fromUtf8(field.value);
        if (value.isEmpty() || !field.big) {
            p.drawText(QPointF(29 * u, y + 2.4 * u), label);
            if (!value.isEmpty()) {
                p.setPen(Qt::black);
                p.setFont(font(2.6 * u, true));
                p.drawText(QPointF(29 * u, y + 5.4 * u), value);
                y += 3.2 * u;
            }
            y += 3.6 * u;
        } else {
            p.drawText(QPointF(29 * u, y + 2.4 * u), label);
            // Among the big fields only the number's label starts with S, so only that value is
            // red. A new big field whose label starts with S would turn red too.
            p.setPen(field.label[0] == 'S' ? QColor(0xC0, 0x10, 0x10) : Qt::black);
            p.setFont(font(3.6 * u, true));
            p.drawText(QPointF(29 * u, y + 6.6 * u), value);
            y += 7.6 * u;
        }
    }
    // Comes last so that the mark also crosses the portrait and the texts.
    paintSpecimen(p, r);
    return card;
}

// Uses the same width, units and clip as the front, so the two sides have the same outline and can
// be swapped in cardOnTable.
QImage paintIdCardBack(int width)
{
    QImage card = blankCard(width);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = card.rect();
    const double u = r.width() / 100;
    clipToCard(p, r);
    paintGuilloche(p, r, QColor(0xE8, 0xEE, 0xF6), QColor(0xEE, 0xF4, 0xEA), QColor(0xA8, 0xB8, 0xD8, 80));

    // Contact chip.
    const QRectF chip(6 * u, 6 * u, 13 * u, 10 * u);
    // The gradient runs between the chip's own corners, so moving the chip moves its shading
    // along.
    QLinearGradient gold(chip.topLeft(), chip.bottomRight());
    gold.setColorAt(0, QColor(0xE8, 0xC8, 0x70));
    gold.setColorAt(1, QColor(0xB8, 0x90, 0x38));
    p.setPen(QPen(QColor(0x80, 0x60, 0x20), 0.3 * u));
    p.setBrush(gold);
    p.drawRoundedRect(chip, 1.5 * u, 1.5 * u);
    p.drawLine(QPointF(chip.left(), chip.center().y()), QPointF(chip.right(), chip.center().y()));
    p.drawLine(QPointF(chip.center().x(), chip.top()), QPointF(chip.center().x(), chip.bottom()));

    p.setPen(QColor(0x20, 0x30, 0x50));
    p.setFont(font(2.2 * u));
    p.drawText(QPointF(24 * u, 8 * u), QStringLiteral("Đặc điểm nhân dạng / Personal identification:"));
    p.setPen(Qt::black);
    p.setFont(font(2.4 * u, true));
    p.drawText(QPointF(24 * u, 12 * u), QStringLiteral("Nốt ruồi C:1cm dưới sau đuôi mắt trái"));
    p.setPen(QColor(0x20, 0x30, 0x50));
    p.setFont(font(2.2 * u));
    p.drawText(QPointF(24 * u, 17 * u), QStringLiteral("Ngày, tháng, năm / Date, month, year:"));
    p.setPen(Qt::black);
    p.setFont(font(2.4 * u, true));
    p.drawText(QPointF(70 * u, 17 * u), QStringLiteral("01/01/2025"));
    p.setPen(QColor(0x20, 0x30, 0x50));
    p.setFont(font(1.9 * u, true));
    p.drawText(QRectF(24 * u, 19 * u, 72 * u, 6 * u), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("CỤC TRƯỞNG CỤC CẢNH SÁT QUẢN LÝ HÀNH CHÍNH VỀ TRẬT TỰ XÃ HỘI"));
    p.setPen(QPen(QColor(0x20, 0x30, 0x90), 0.4 * u));
    QPainterPath signature;
    signature.moveTo(45 * u, 30 * u);
    signature.cubicTo(50 * u, 24 * u, 54 * u, 34 * u, 58 * u, 27 * u);
    signature.cubicTo(61 * u, 23 * u, 63 * u, 33 * u, 68 * u, 28 * u);
    p.drawPath(signature);
    p.setPen(Qt::black);
    p.setFont(font(2.3 * u, true));
    p.drawText(QRectF(24 * u, 31 * u, 72 * u, 3.5 * u), Qt::AlignCenter, QStringLiteral("Trần Văn Minh Họa"));

    // Two fingerprint boxes with concentric ridges.
    for (int i = 0; i < 2; ++i) {
        // The boxes start at 4 u and 14.5 u and are 10 u wide, which leaves a gap of 0.5 u between
        // them.
        const QRectF box((4 + i * 10.5) * u, 19 * u, 10 * u, 14 * u);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 0.2 * u));
        // The chip's gold brush is still set and would fill the boxes and the ridges.
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        p.setPen(QPen(QColor(0x50, 0x50, 0x60, 160), 0.25 * u));
        // The largest ridge (k = 7) has radii of 3.85 u and 5.6 u, inside the box's half sizes of
        // 5 u and 7 u.
        for (int k = 1; k < 8; ++k)
            p.drawEllipse(box.center(), k * 0.55 * u, k * 0.8 * u);
        p.setPen(QColor(0x20, 0x30, 0x50));
        p.setFont(font(1.5 * u));
        p.drawText(QRectF(box.left(), box.bottom() + 0.3 * u, box.width(), 2.5 * u), Qt::AlignCenter,
                   i == 0 ? QStringLiteral("Ngón trỏ trái") : QStringLiteral("Ngón trỏ phải"));
    }

    // Machine-readable zone.
    const QRectF mrz(0, 38 * u, r.width(), r.height() - 38 * u);
    p.fillRect(mrz, QColor(255, 255, 255, 170));
    p.setPen(Qt::black);
    // A fixed-pitch font keeps the characters of the three lines in columns.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(int(3.3 * u));
    p.setFont(mono);
    // These repeat the number and the name printed on the front, so a change there has to be made
    // here too.
    const QString lines[] = {QStringLiteral("IDVNM0900123452001090012345<<8"),
                             QStringLiteral("9001014M4001018VNM<<<<<<<<<<<6"),
                             QStringLiteral("NGUYEN<<VAN<AN<<<<<<<<<<<<<<<<")};
    for (int i = 0; i < 3; ++i)
        p.drawText(QRectF(4 * u, mrz.top() + (1 + i * 4.6) * u, 92 * u, 4.6 * u), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    paintSpecimen(p, r);
    return card;
}

QImage cardOnTable(const QImage &card, QSize size)
{
    // The pixels are undefined until the wood gradient below fills the whole picture.
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The card is usually drawn at another size than its own, and without smoothing its small
    // print would break up.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A wooden table top.
    QLinearGradient wood(0, 0, size.width(), size.height());
    wood.setColorAt(0, QColor(0x8B, 0x5A, 0x2B));
    wood.setColorAt(1, QColor(0x6B, 0x42, 0x1E));
    p.fillRect(picture.rect(), wood);
    QRandomGenerator random(7);
    for (int i = 0; i < 160; ++i) {
        // Each grain line is 1 to 3 pixels wide, mostly see-through (alpha 40 to 89), and ends at
        // most 20 pixels above or below the height it starts at.
        p.setPen(QPen(QColor(0x50, 0x30, 0x12, 40 + int(random.bounded(50))), 1 + random.bounded(3)));
        const double y = random.bounded(double(size.height()));
        p.drawLine(QPointF(0, y), QPointF(size.width(), y + random.bounded(40.0) - 20));
    }
    // The card guide window of a 390 x 844 phone screen, in picture coordinates: the card fills it.
    const double scale = size.width() / 720.0;
    const QRectF window(89 * scale, 318 * scale, 543 * scale, 346 * scale);
    // The card takes 94% of the window's width about the same centre, and its height follows from
    // the card's own aspect: about 766 x 483 pixels in a picture 1080 wide.
    const QRectF placed(window.center().x() - window.width() * 0.47, window.center().y() - window.width() * 0.47 / cardAspect,
                        window.width() * 0.94, window.width() * 0.94 / cardAspect);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    // The shadow goes down before the card, shifted right and down (9 and 12 pixels at scale 1.5),
    // so only its edge shows.
    p.drawRoundedRect(placed.translated(6 * scale, 8 * scale), placed.width() * 0.04, placed.width() * 0.04);
    p.drawImage(placed, card);
    return picture;
}
