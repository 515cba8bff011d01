/*
 * Paints the surroundings of a subject, a wooden table or a plain wall, and lays a card with its
 * shadow on a table picture.
 */
#include "surroundings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace demo_pictures {

QImage table(QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wood(0, 0, size.width(), size.height());
    wood.setColorAt(0, QColor(0x8B, 0x5A, 0x2B));
    wood.setColorAt(1, QColor(0x6B, 0x42, 0x1E));
    p.fillRect(picture.rect(), wood);
    // Grain: the same lines at every size, in fractions of the picture.
    QRandomGenerator random(7);
    // Stroke widths and slopes are given for a picture 1080 wide and scaled from there, so a line
    // that slopes by 20 pixels there slopes by 10 at 540. With the fixed seed, adding or removing
    // a random draw in the loop would change the lines after it.
    const double scale = size.width() / 1080.0;
    for (int i = 0; i < 160; ++i) {
        p.setPen(QPen(QColor(0x50, 0x30, 0x12, 40 + int(random.bounded(50))), (1 + random.bounded(3)) * scale));
        const double y = random.bounded(1.0) * size.height();
        p.drawLine(QPointF(0, y), QPointF(size.width(), y + (random.bounded(40.0) - 20) * scale));
    }
    return picture;
}

QImage wall(QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(0xD6, 0xD0, 0xC6));
    gradient.setColorAt(1, QColor(0xB4, 0xAC, 0xA0));
    p.fillRect(picture.rect(), gradient);
    return picture;
}

QImage cardOnTable(QImage table, const QImage &card, QRect window, double widthShare, double shift)
{
    QPainter p(&table);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The height follows from the card's own proportions, so the card must not be empty, and it is
    // not held to the window's height. A window 600 wide gives a card 564 wide, and an 800 × 500
    // image then 352.5 high.
    const double width = window.width() * widthShare;
    const double height = width * card.height() / card.width();
    const QRectF placed(window.center().x() + 0.5 - width / 2 + shift * window.width(), window.center().y() + 0.5 - height / 2,
                        width, height);
    // On a table 1080 wide the shadow moves 6 pixels right and 7.8 down. It is drawn before the
    // card, so only its right and lower rim shows.
    const double lift = table.width() / 180.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(placed.translated(lift, 1.3 * lift), width * 0.04, width * 0.04);
    p.drawImage(placed, card);
    return table;
}

} // namespace demo_pictures
