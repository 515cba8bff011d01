/*
 * Draws a controller's latest preview image as one textured scene graph node. A new picture or
 * controller sets m_pictureChanged and asks for a repaint; updatePaintNode then uploads the image
 * and places it with pictureRect. A repaint for another reason, such as a resize, only recomputes
 * the rectangle and keeps the texture.
 */
#include "platform/camera/camera_preview_item.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace ekyc {

CameraPreviewItem::CameraPreviewItem(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick does not call updatePaintNode.
    setFlag(ItemHasContents, true);
    setClip(true);
}

void CameraPreviewItem::setController(CameraController *controller)
{
    if (m_controller == controller) return;
    // Otherwise the previous controller's pictures would go on triggering repaints here.
    disconnect(m_previewConnection);
    m_controller = controller;
    if (controller)
        m_previewConnection = connect(controller, &CameraController::previewChanged, this, [this] {
            m_pictureChanged = true;
            update();
        });
    m_pictureChanged = true;
    update();
    emit controllerChanged();
}

QRectF CameraPreviewItem::pictureRect(QSizeF itemSize, QSizeF pictureSize, double previewAspectRatio)
{
    if (itemSize.isEmpty() || pictureSize.isEmpty()) return {};
    // Fitted inside the item first (the picture's own aspect ratio), then scaled around the centre.
    const QSizeF fitted = pictureSize.scaled(itemSize, Qt::KeepAspectRatio);
    double s = 1.0;
    const bool portrait = pictureSize.height() >= pictureSize.width();
    if (portrait && previewAspectRatio > 0) {
        // An item of 400 by 800 with a 720 by 1280 picture and ratio 1.778: the picture is fitted
        // to 400 by 711, s = 0.5 × 1.778 = 0.889, inverted to 1.125. That gives 450 by 800 at x =
        // -25, so 25 are clipped on either side.
        s = (itemSize.width() / itemSize.height()) * previewAspectRatio;
        if (s < 1) s = 1 / s;
    } else {
        s = std::max(itemSize.width() / fitted.width(), itemSize.height() / fitted.height());
    }
    const QSizeF scaled = fitted * s;
    return QRectF(QPointF((itemSize.width() - scaled.width()) / 2, (itemSize.height() - scaled.height()) / 2), scaled);
}

QSGNode *CameraPreviewItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    const QImage picture = m_controller ? m_controller->previewImage() : QImage();
    if (picture.isNull() || !window()) {
        // The old node belongs to this function; returning null without deleting it would leak it.
        delete oldNode;
        return nullptr;
    }
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!node) {
        node = window()->createImageNode();
        // The node frees its texture when it gets another one or is deleted.
        node->setOwnsTexture(true);
        // A fresh node has no texture, so one must be uploaded even if the picture is unchanged.
        m_pictureChanged = true;
    }
    if (m_pictureChanged) {
        node->setTexture(window()->createTextureFromImage(picture));
        m_pictureChanged = false;
    }
    node->setRect(pictureRect(size(), picture.size(), m_controller->aspectRatio()));
    node->setFiltering(QSGTexture::Linear);
    return node;
}

} // namespace ekyc
