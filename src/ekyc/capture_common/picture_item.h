#pragma once
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace ekyc {

// A picture held in memory (a state holder's QImage), for QML: "Picture { image: ...; radius: 8 }".
// It is stretched to the item, or fitted inside it with `fit`; `radius` rounds its corners.
class PictureItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Picture)
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
public:
    explicit PictureItem(QQuickItem *parent = nullptr);

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool fit() const { return m_fit; }
    void setFit(bool fit);
    bool hasImage() const { return !m_image.isNull(); }

    // Where the picture is drawn in the item.
    QRectF pictureRect() const;

    void paint(QPainter *painter) override;

signals:
    void imageChanged();
    void radiusChanged();
    void fitChanged();

private:
    QImage m_image;
    double m_radius = 0;
    bool m_fit = false;
};

} // namespace ekyc
