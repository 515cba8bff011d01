/*
 * Translates changes of the navigator's stack into what QML can draw. Navigator reports them
 * through entryAdded and entryRemoved; overlays become rows of OverlayModel, while pages become
 * signals and a page count. An overlay row carries the route's id as its serial, which is how the
 * removal later finds the same row.
 */
#include "navigation/quick_navigator.h"

#include "context/module_context.h"

#include "context/qml_singleton.h"

#include <QQmlEngine>
#include <algorithm>

namespace ekyc {

// The list is flat: a valid parent is a row, and rows have no children.
int OverlayModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

QVariant OverlayModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size()) return {};
    const Item &item = m_items.at(index.row());
    switch (role) {
    case UrlRole: return item.url;
    case PropertiesRole: return item.properties;
    case PageDepthRole: return item.pageDepth;
    case SerialRole: return item.serial;
    }
    return {};
}

QHash<int, QByteArray> OverlayModel::roleNames() const
{
    return {{UrlRole, "url"}, {PropertiesRole, "properties"}, {PageDepthRole, "pageDepth"}, {SerialRole, "serial"}};
}

void OverlayModel::append(Item item)
{
    beginInsertRows({}, int(m_items.size()), int(m_items.size()));
    m_items.append(std::move(item));
    endInsertRows();
}

// An unknown serial is ignored. The row is worked out before beginRemoveRows, since views must be
// told the position while the item is still there.
void OverlayModel::remove(int serial)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(), [serial](const Item &i) { return i.serial == serial; });
    if (found == m_items.end()) return;
    const int row = int(found - m_items.begin());
    beginRemoveRows({}, row, row);
    m_items.removeAt(row);
    endRemoveRows();
}

QuickNavigator *QuickNavigator::create(QQmlEngine *, QJSEngine *)
{
    QuickNavigator *navigator = ModuleContext::requireCurrent().quickNavigator();
    // qFatal ends the process: QML cannot go on without this singleton.
    if (!navigator) qFatal("the module context has no QML navigator (it was given a navigator of its own)");
    return exposeToQml(*navigator);
}

void QuickNavigator::dismissTop(const QVariant &result) { pop(result); }

void QuickNavigator::entryAdded(const Route &route, bool replacedTop)
{
    if (route.kind == Route::Kind::overlay) {
        // The overlay is tagged with the page count at its opening: over the second page it gets
        // 2, and opening it leaves the count alone.
        m_overlays.append({route.component, route.properties, m_pageDepth, route.id});
        return;
    }
    // A replacement swaps one page for another, so the count stays. Otherwise it is raised before
    // pagePushed, so a page being built already reads the new depth.
    if (!replacedTop) {
        ++m_pageDepth;
        emit pageDepthChanged();
    }
    QVariantMap properties = route.properties;
    properties.insert(QStringLiteral("routeName"), route.name.value_or(QString()));
    properties.insert(QStringLiteral("routeArguments"), route.arguments);
    emit pagePushed(route.component, properties, replacedTop);
    emit routeOpened(route.requestedName.isEmpty() ? route.component.fileName() : route.requestedName);
}

void QuickNavigator::entryRemoved(const Route &route)
{
    if (route.kind == Route::Kind::overlay) {
        m_overlays.remove(route.id);
        return;
    }
    // As in entryAdded, the count changes before the page signal goes out.
    --m_pageDepth;
    emit pageDepthChanged();
    emit pagePopped();
}

} // namespace ekyc
