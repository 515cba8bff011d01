#include "components/form_error_reveal.h"

#include <QQuickItem>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace ekyc {

namespace {

// Lays out the items under `item` now, innermost first: a column's place depends on the heights
// of the columns inside it, which an error line that just appeared has changed.
void polishTree(QQuickItem *item)
{
    for (QQuickItem *child : item->childItems())
        if (child->isVisible()) polishTree(child);
    item->ensurePolished();
}

// The visible item in error highest on the page (then leftmost), in `content`'s coordinates.
std::optional<QRectF> firstFieldInError(QQuickItem *content)
{
    std::optional<QRectF> first;
    const auto visit = [&](auto &self, QQuickItem *item) -> void {
        if (!item->isVisible()) return;
        if (item->property("fieldInError").toBool()) {
            const QRectF place = item->mapRectToItem(content, item->boundingRect());
            if (!first || place.top() < first->top() || (place.top() == first->top() && place.left() < first->left()))
                first = place;
            return;   // the field's own parts are not fields of their own
        }
        for (QQuickItem *child : item->childItems()) self(self, child);
    };
    visit(visit, content);
    return first;
}

} // namespace

void FormErrorReveal::setFlickable(QQuickItem *flickable)
{
    if (m_flickable == flickable) return;
    m_flickable = flickable;
    emit flickableChanged();
}

void FormErrorReveal::reveal()
{
    // one turn for the fields to take their errors (they do so one turn after the notification)
    QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { revealNow(); }); });
}

bool FormErrorReveal::revealNow()
{
    if (!m_flickable) return false;
    auto *content = m_flickable->property("contentItem").value<QQuickItem *>();
    if (!content) return false;
    polishTree(content);
    const std::optional<QRectF> field = firstFieldInError(content);
    if (!field) return false;

    const qreal viewHeight = m_flickable->height();
    const qreal top = field->top() - labelRoom;
    const qreal bottom = field->bottom() + errorRoom;
    const qreal current = m_flickable->property("contentY").toReal();
    qreal wanted = current;
    if (top < current || bottom - top > viewHeight)
        wanted = top;                       // above the view, or too tall for it: its top first
    else if (bottom > current + viewHeight)
        wanted = bottom - viewHeight;       // below the view: just far enough
    const qreal originY = m_flickable->property("originY").toReal();
    const qreal contentHeight = m_flickable->property("contentHeight").toReal();
    wanted = std::clamp(wanted, originY, std::max(originY, originY + contentHeight - viewHeight));
    if (wanted != current) m_flickable->setProperty("contentY", wanted);
    return true;
}

} // namespace ekyc
