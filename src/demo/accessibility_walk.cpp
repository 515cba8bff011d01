/*
 * Walks the Qt Quick item tree below a root and collects one line of text for each thing a screen
 * reader would miss or misread. Three recursive walks share one shape: drop an invisible or fully
 * transparent item with everything below it, test the item, then go on to its children, adding
 * findings to a list passed by reference. Item kinds and accessible data are read at run time by
 * class and property name. The message walk also needs the window's Theme and throws without it.
 */
#include "accessibility_walk.h"

#include <QAccessible>
#include <QColor>
#include <QQuickWindow>
#include <QQuickItem>
#include <algorithm>
#include <stdexcept>

namespace {

// How far up from an input area its named control may be (an area inside a button's content).
constexpr int kControlDepth = 3;

// The Accessible attached object of an item, when QML gave it one.
QObject *accessibleOf(const QQuickItem *item)
{
    // The attached object hangs below its item as a plain QObject child, so it is found in
    // children() and not in childItems().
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
    // With a depth of 3 this looks at four items: the item itself and three parents. A name on the
    // fourth parent is too far up to count, and a name made of blanks does not count either.
    for (int up = 0; item && up <= kControlDepth; ++up, item = item->parentItem()) {
        if (const QObject *accessible = accessibleOf(item);
            accessible && !accessible->property("name").toString().trimmed().isEmpty())
            return true;
    }
    return false;
}

void walk(QQuickItem *item, QStringList &gaps)
{
    // opacity() is the item's own value, not combined with its parents', so the content of a
    // transparent parent is left out only because the walk stops here.
    if (!item->isVisible() || item->opacity() <= 0.0) return;
    // an ignored item is hidden from the reader; what it holds is not
    if (isUsableControl(item) && !isNamed(item))
        gaps << describeItem(item);
    for (QQuickItem *child : item->childItems()) walk(child, gaps);
}

// The colours the screens paint an error in.
QList<QColor> errorColours(const QQuickItem *root)
{
    const QObject &values = runningTheme(root);
    return {values.property("error").value<QColor>(), values.property("captureMessage").value<QColor>()};
}

bool isMessage(const QQuickItem *text, bool inToast, const QList<QColor> &errorColours)
{
    if (!text->inherits("QQuickText") || text->property("text").toString().trimmed().isEmpty()) return false;
    return inToast || errorColours.contains(text->property("color").value<QColor>());
}

void walkMessages(QQuickItem *item, bool inToast, const QList<QColor> &errorColours, QStringList &unannounced)
{
    if (!item->isVisible() || item->opacity() <= 0.0) return;
    // The flag is passed by value: it stays true for all that lies below a toastSheet and does not
    // reach that sheet's siblings.
    inToast = inToast || item->objectName() == QLatin1String("toastSheet");
    if (!isIgnored(item) && isMessage(item, inToast, errorColours)) {
        const QObject *accessible = accessibleOf(item);
        // Both parts are needed, since an alert with a blank name gives the reader nothing to say.
        const bool alert = accessible && accessible->property("role").toInt() == QAccessible::AlertMessage
            && !accessible->property("name").toString().trimmed().isEmpty();
        if (!alert) unannounced << describeItem(item);
    }
    for (QQuickItem *child : item->childItems()) walkMessages(child, inToast, errorColours, unannounced);
}

QString accessibleName(const QQuickItem *item)
{
    const QObject *accessible = accessibleOf(item);
    const QString name = accessible ? accessible->property("name").toString().trimmed() : QString();
    if (!name.isEmpty() || !item->inherits("QQuickText")) return name;
    return item->property("text").toString().trimmed();
}

void walkNames(QQuickItem *item, const QSet<QString> &texts, QStringList &outside)
{
    if (!item->isVisible() || item->opacity() <= 0.0) return;
    if (!isIgnored(item)) {
        const QString name = accessibleName(item);
        const bool hasLetter = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); });
        // The whole name has to match: with "Next" in the set, "Next" passes, "Next 2" is
        // reported, and "12" is skipped for having no letter.
        if (hasLetter && !texts.contains(name)) outside << QStringLiteral("\"%1\": %2").arg(name, describeItem(item));
    }
    for (QQuickItem *child : item->childItems()) walkNames(child, texts, outside);
}

} // namespace

QStringList namesOutside(QQuickItem *root, const QSet<QString> &texts)
{
    QStringList outside;
    if (root) walkNames(root, texts, outside);
    return outside;
}

const QObject &runningTheme(const QQuickItem *root)
{
    // the module's window hands out the Theme its screens use
    const QQuickWindow *window = root ? root->window() : nullptr;
    // A null root, an item outside a window and a window without the property all lead to the
    // throw below, so callers never get a null Theme.
    const QObject *theme = window ? window->property("theme").value<QObject *>() : nullptr;
    if (!theme) throw std::runtime_error("the screens' Theme cannot be read from their window");
    return *theme;
}

QString describeItem(const QQuickItem *item)
{
    const QRectF box = item->mapRectToScene(item->boundingRect());
    QString text = item->property("text").toString();
    if (text.isEmpty()) text = item->property("placeholderText").toString();
    return QStringLiteral("%1 \"%2\" text \"%3\" at %4,%5 %6x%7")
        .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName(), text.left(40))
        .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

bool isUsableControl(const QQuickItem *item)
{
    // An item without area cannot be hit, and an ignored one is kept from the reader on purpose,
    // so neither needs a name.
    return takesInput(item) && item->width() > 0 && item->height() > 0 && !isIgnored(item);
}

QStringList unannouncedMessages(QQuickItem *root)
{
    QStringList unannounced;
    if (root) walkMessages(root, false, errorColours(root), unannounced);
    return unannounced;
}

void enableAccessibility() { QAccessible::setActive(true); }

QStringList unnamedControls(QQuickItem *root)
{
    QStringList gaps;
    if (root) walk(root, gaps);
    return gaps;
}
