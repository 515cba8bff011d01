#include "accessibility_walk.h"

#include <QAccessible>
#include <QQuickItem>

namespace {

// How far up from an input area its named control may be (an area inside a button's content).
constexpr int kControlDepth = 3;

// The Accessible attached object of an item, when QML gave it one.
QObject *accessibleOf(const QQuickItem *item)
{
    for (QObject *child : item->children())
        if (child->inherits("QQuickAccessibleAttached")) return child;
    return nullptr;
}

bool takesInput(const QQuickItem *item)
{
    if (!item->isEnabled()) return false;
    // scroll views take drags, not meaning; their content is walked on its own
    if (item->inherits("QQuickFlickable")) return false;
    // a text takes taps for its links only
    if (item->inherits("QQuickText")) return item->property("text").toString().contains(QLatin1String("<a "));
    if (item->acceptedMouseButtons() != Qt::NoButton) return true;
    for (const QObject *child : item->children())
        if (child->inherits("QQuickTapHandler")) return true;
    return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

bool isIgnored(const QQuickItem *item)
{
    const QObject *accessible = accessibleOf(item);
    return accessible && accessible->property("ignored").toBool();
}

bool isNamed(const QQuickItem *item)
{
    for (int up = 0; item && up <= kControlDepth; ++up, item = item->parentItem()) {
        if (const QObject *accessible = accessibleOf(item);
            accessible && !accessible->property("name").toString().trimmed().isEmpty())
            return true;
    }
    return false;
}

QString describe(const QQuickItem *item)
{
    const QRectF box = item->mapRectToScene(item->boundingRect());
    QString text = item->property("text").toString();
    if (text.isEmpty()) text = item->property("placeholderText").toString();
    return QStringLiteral("%1 \"%2\" text \"%3\" at %4,%5 %6x%7")
        .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName(), text.left(40))
        .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

void walk(QQuickItem *item, QStringList &gaps)
{
    if (!item->isVisible() || item->opacity() <= 0.0) return;
    // an ignored item is hidden from the reader; what it holds is not
    if (takesInput(item) && item->width() > 0 && item->height() > 0 && !isIgnored(item) && !isNamed(item))
        gaps << describe(item);
    for (QQuickItem *child : item->childItems()) walk(child, gaps);
}

} // namespace

void enableAccessibility() { QAccessible::setActive(true); }

QStringList unnamedControls(QQuickItem *root)
{
    QStringList gaps;
    if (root) walk(root, gaps);
    return gaps;
}
