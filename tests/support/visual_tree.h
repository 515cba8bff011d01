#pragma once
#include <QQuickItem>
#include <QString>

namespace ekyc::test {

// Searches the visual tree: items that views create on the fly have no QObject parent to follow.
inline QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name) return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name)) return found;
    return nullptr;
}

} // namespace ekyc::test
