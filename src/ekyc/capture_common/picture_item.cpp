/*
 * Draws an in-memory picture into a Qt Quick item. Each setter ignores an unchanged value,
 * otherwise it notifies QML and schedules a repaint, where paint asks pictureRect for the place.
 */
#include "capture_common/picture_item.h"

#include <QPainter>
#include <QPainterPath>

namespace ekyc {

PictureItem::PictureItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PictureItem::setImage(const QImage &image)
{
    // Copies sharing the same pixels have equal keys, so no pixels are compared.
    if (image.cacheKey() == m_image.cacheKey()) return;
    m_image = image;
    emit imageChanged();
    update();
}

void PictureItem::setRadius(double radius)
{
    if (qFuzzyCompare(radius, m_radius)) return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void PictureItem::setFit(bool fit)
{
    if (fit == m_fit) return;
    m_fit = fit;
    emit fitChanged();
    update();
}

QRectF PictureItem::pictureRect() const
{
    const QRectF box(0, 0, width(), height());
    if (!m_fit || m_image.isNull()) return box;
    QSizeF size = QSizeF(m_image.size());
    // A 400x300 picture in a 200x200 item becomes 200x150, placed at (0, 25).
    size.scale(box.size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2), size);
}

void PictureItem::paint(QPainter *painter)
{
    if (m_image.isNull()) return;
    const QRectF target = pictureRect();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_radius > 0) {
        QPainterPath rounded;
        // The path follows the picture, not the item, so a fitted picture has rounded corners too.
        rounded.addRoundedRect(target, m_radius, m_radius);
        painter->setClipPath(rounded);
    }
    painter->drawImage(target, m_image);
}

} // namespace ekyc
