#include "text_layout_walk.h"

#include "accessibility_walk.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVector>
#include <algorithm>

namespace {

// Text metrics are fractional and boxes are often rounded: less than a pixel is not a finding.
constexpr qreal kSlack = 1.0;

bool contains(const QRectF &outer, const QRectF &inner)
{
    return outer.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(inner);
}

qreal number(const QQuickItem *item, const char *name) { return item->property(name).toReal(); }

// A text the customer sees: not empty, not painted in a transparent colour (an input that only
// takes the keys of digits drawn beside it, say).
bool hasText(const QQuickItem *item)
{
    return (item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        && !item->property("text").toString().trimmed().isEmpty() && item->property("color").value<QColor>().alpha() > 0;
}

// Where a text's glyphs are, in its own coordinates: its content placed in its box by its
// alignment, no larger than the box (what spills over is a finding of its own).
QRectF paintedRect(const QQuickItem *text)
{
    const qreal width = std::min(text->width(), number(text, "contentWidth"));
    const qreal height = std::min(text->height(), number(text, "contentHeight"));
    const int horizontal = text->property("effectiveHorizontalAlignment").toInt();
    const int vertical = text->property("verticalAlignment").toInt();
    const qreal x = horizontal & Qt::AlignRight ? text->width() - width
                  : horizontal & Qt::AlignHCenter ? (text->width() - width) / 2 : 0;
    const qreal y = vertical & Qt::AlignBottom ? text->height() - height
                  : vertical & Qt::AlignVCenter ? (text->height() - height) / 2 : 0;
    return QRectF(x, y, std::max<qreal>(width, 0), std::max<qreal>(height, 0));
}

// What a scroll view can bring into sight, in its content's coordinates.
QRectF scrollableExtent(const QQuickItem *flickable)
{
    return QRectF(number(flickable, "originX"), number(flickable, "originY"),
                  std::max(number(flickable, "contentWidth"), flickable->width()),
                  std::max(number(flickable, "contentHeight"), flickable->height()));
}

struct PlacedText {
    const QQuickItem *item;
    QRectF seen;               // the painted rectangle on the screen, less what clipping hides
    const QQuickItem *layer;   // the page stack or one overlay: texts of different layers may cover each other
};

// A control as the customer sees it. A tap area paints nothing: one laid over or around the
// thing it belongs to (a button's face, an icon with a larger target) is seen as that thing.
struct PlacedControl {
    const QQuickItem *item;
    const QQuickItem *face;
    QRectF seen;
    const QQuickItem *layer;
};

const QQuickItem *faceOf(const QQuickItem *control)
{
    const bool paintsNothing = control->inherits("QQuickMouseArea") || QByteArray(control->metaObject()->className()) == "QQuickItem";
    return paintsNothing && control->parentItem() ? control->parentItem() : control;
}

QRectF seenFace(const QQuickItem *control, const QQuickItem *face)
{
    const QRectF area = control->mapRectToScene(control->boundingRect());
    return face == control ? area : area & face->mapRectToScene(face->boundingRect());
}

// A face that hides what lies under it: a filled rectangle.
bool isOpaqueFace(const QQuickItem *face)
{
    return face->inherits("QQuickRectangle") && face->property("color").value<QColor>().alpha() > 0;
}

// An input that draws neither its text nor a face (the OTP's hidden field under its digit boxes)
// covers nothing.
bool drawsNothing(const QQuickItem *control, const QQuickItem *face)
{
    const QVariant colour = control->property("color");
    return colour.canConvert<QColor>() && colour.value<QColor>().alpha() == 0 && !isOpaqueFace(face);
}

bool isWithin(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem())
        if (item == ancestor) return true;
    return false;
}

class Walk {
public:
    Walk(QQuickItem *root, int readablePixels) : m_root(root), m_readablePixels(readablePixels)
    {
        const QQuickWindow *window = root->window();
        m_window = window ? QRectF(0, 0, window->width(), window->height()) : root->mapRectToScene(root->boundingRect());
    }

    void visit(QQuickItem *item, const QQuickItem *layer)
    {
        if (!item->isVisible() || item->opacity() <= 0.0) return;
        if (hasText(item)) checkText(item, layer);
        if (isUsableControl(item)) placeControl(item, layer);
        if (item->inherits("QQuickFlickable") && !m_scrolling) checkScrollViewInWindow(item);
        const bool clips = item->clip() || item->inherits("QQuickFlickable");
        if (clips) m_clippers.push_back(item);
        m_scrolling += item->inherits("QQuickFlickable");
        for (QQuickItem *child : item->childItems()) visit(child, item == m_root ? child : layer);
        m_scrolling -= item->inherits("QQuickFlickable");
        if (clips) m_clippers.pop_back();
    }

    QStringList findings()
    {
        findOverlaps();
        findTextsUnderControls();
        return m_findings;
    }

private:
    void report(const QString &what, const QQuickItem *item) { m_findings << what + QStringLiteral(": ") + describeItem(item); }

    void checkText(const QQuickItem *text, const QQuickItem *layer)
    {
        const bool isLabel = text->inherits("QQuickText");
        // A field's placeholder is a one-line hint that goes at the first key; the module's fields
        // announce the whole hint as their description, so an elided hint is not cut off for anyone.
        const bool isPlaceholder = text->inherits("QQuickPlaceholderText");
        if (isLabel && !isPlaceholder && text->property("truncated").toBool()) report(QStringLiteral("cut off (elided or over its line limit)"), text);
        // an input scrolls its own line sideways; only a label must fit across
        if (isLabel && number(text, "contentWidth") > text->width() + kSlack) report(QStringLiteral("wider than its box"), text);
        if (number(text, "contentHeight") > text->height() + kSlack) report(QStringLiteral("taller than its box"), text);
        // a title set a little smaller to stay on its line must stay readable
        const bool shrinks = isLabel && text->property("fontSizeMode").toInt() != 0;
        if (shrinks && m_readablePixels > 0 && text->property("minimumPixelSize").toInt() < m_readablePixels)
            report(QStringLiteral("may shrink below the body text's %1 px").arg(m_readablePixels), text);

        const QRectF painted = paintedRect(text);
        QRectF seen = text->mapRectToScene(painted);
        bool scrolled = false;
        for (qsizetype i = 0; i < m_clippers.size(); ++i) {
            const QQuickItem *clipper = m_clippers[i];
            if (clipper->inherits("QQuickFlickable")) {
                scrolled = true;
                // Inside a nested scroll view (a sideways row in a page scrolling down), the inner
                // view brings the text into its own box: the outer one need only reach that box.
                const QQuickItem *inner = innerScrollView(i);
                const QRectF reached = inner ? inner->mapRectToItem(clipper->property("contentItem").value<QQuickItem *>(),
                                                                    inner->boundingRect())
                                             : text->mapRectToItem(clipper->property("contentItem").value<QQuickItem *>(), painted);
                if (!contains(scrollableExtent(clipper), reached))
                    report(QStringLiteral("beyond what %1 scrolls to").arg(nameOf(clipper)), text);
            } else if (const QQuickItem *inner = innerScrollView(i)) {
                // a box holding a scroll view: the view scrolls the text into sight, the box
                // need only show the whole view
                if (!contains(clipper->mapRectToScene(clipper->boundingRect()), inner->mapRectToScene(inner->boundingRect())))
                    report(QStringLiteral("scroll view cut off by %1").arg(nameOf(clipper)), text);
            } else if (!contains(clipper->mapRectToScene(clipper->boundingRect()), seen)) {
                report(QStringLiteral("cut off by %1").arg(nameOf(clipper)), text);
            }
            if (clipper->clip()) seen &= clipper->mapRectToScene(clipper->boundingRect());
        }
        if (!scrolled && !contains(m_window, seen)) report(QStringLiteral("outside the window, with nothing to scroll"), text);
        if (!seen.isEmpty()) m_texts.push_back({text, seen, layer});
    }

    void placeControl(const QQuickItem *control, const QQuickItem *layer)
    {
        const QQuickItem *face = faceOf(control);
        QRectF seen = seenFace(control, face);
        for (const QQuickItem *clipper : std::as_const(m_clippers))
            if (clipper->clip() || clipper->inherits("QQuickFlickable")) seen &= clipper->mapRectToScene(clipper->boundingRect());
        if (!seen.isEmpty()) m_controls.push_back({control, face, seen, layer});
    }

    // A text that is not part of a control yet runs into it: partly under its face, or wholly
    // under a filled face. (A label wholly under a tap area that paints nothing is that area's
    // own label.)
    void findTextsUnderControls()
    {
        for (const PlacedText &text : std::as_const(m_texts)) {
            for (const PlacedControl &control : std::as_const(m_controls)) {
                if (text.layer != control.layer) continue;
                if (isWithin(text.item, control.face) || isWithin(control.item, text.item)) continue;
                if (drawsNothing(control.item, control.face)) continue;
                const QRectF both = text.seen & control.seen;
                if (both.width() <= kSlack || both.height() <= kSlack) continue;
                const bool partly = !contains(control.seen, text.seen);
                if (partly || isOpaqueFace(control.face))
                    report(QStringLiteral("runs under the control %1").arg(describeItem(control.item)), text.item);
            }
        }
    }

    // The next scroll view inside the clipping parent at `index`, if any.
    const QQuickItem *innerScrollView(qsizetype index) const
    {
        for (qsizetype j = index + 1; j < m_clippers.size(); ++j)
            if (m_clippers[j]->inherits("QQuickFlickable")) return m_clippers[j];
        return nullptr;
    }

    // A scroll view taller or wider than the window leaves its last part out of reach.
    void checkScrollViewInWindow(const QQuickItem *flickable)
    {
        if (!contains(m_window, flickable->mapRectToScene(flickable->boundingRect())))
            report(QStringLiteral("scroll view reaches outside the window"), flickable);
    }

    void findOverlaps()
    {
        for (qsizetype i = 0; i < m_texts.size(); ++i) {
            for (qsizetype j = i + 1; j < m_texts.size(); ++j) {
                const PlacedText &a = m_texts[i], &b = m_texts[j];
                if (a.layer != b.layer) continue;
                const QRectF both = a.seen & b.seen;
                if (both.width() > kSlack && both.height() > kSlack)
                    report(QStringLiteral("painted over %1").arg(describeItem(b.item)), a.item);
            }
        }
    }

    static QString nameOf(const QQuickItem *item)
    {
        return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(item->metaObject()->className()), item->objectName());
    }

    QQuickItem *m_root;
    QRectF m_window;
    QVector<const QQuickItem *> m_clippers;
    int m_scrolling = 0;
    int m_readablePixels;
    QVector<PlacedText> m_texts;
    QVector<PlacedControl> m_controls;
    QStringList m_findings;
};

} // namespace

QStringList textLayoutFindings(QQuickItem *root, int readablePixels)
{
    if (!root) return {};
    Walk walk(root, readablePixels);
    walk.visit(root, root);
    return walk.findings();
}
