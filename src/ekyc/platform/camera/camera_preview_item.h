#pragma once
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "platform/camera_service.h"

namespace ekyc {

// The live picture of a camera controller, for QML ("CameraPreview { controller: ... }").
// The picture is centred and scaled to cover the item: with a = item width ÷ height and
// c = the controller's preview aspect ratio, the portrait picture is scaled by s = a × c, or by
// 1 ÷ (a × c) when that is below 1. The item clips what overflows.
class CameraPreviewItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CameraPreview)
    Q_PROPERTY(ekyc::CameraController *controller READ controller WRITE setController NOTIFY controllerChanged)
public:
    explicit CameraPreviewItem(QQuickItem *parent = nullptr);

    CameraController *controller() const { return m_controller; }
    void setController(CameraController *controller);

    // Where a picture of `pictureSize` is drawn in an item of `itemSize`.
    static QRectF pictureRect(QSizeF itemSize, QSizeF pictureSize, double previewAspectRatio);

signals:
    void controllerChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;

private:
    QPointer<CameraController> m_controller;
    QMetaObject::Connection m_previewConnection;
    bool m_pictureChanged = false;
};

} // namespace ekyc
