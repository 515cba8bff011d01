#include "navigation/route_table.h"

#include "helpers/console.h"
#include "helpers/outside_text.h"

#include <stdexcept>

namespace ekyc {

QUrl RouteTable::screenUrl(const QString &qmlFile)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Ekyc/") + qmlFile);
}

void RouteTable::add(const RouteDeclaration &route)
{
    if (m_routes.contains(route.name)) throw std::logic_error("route declared twice: " + route.name.toStdString());
    m_routes.insert(route.name, route);
}

bool RouteTable::isNamed(const QString &name) const
{
    const auto it = m_routes.constFind(name);
    return it != m_routes.constEnd() && !it->generated;
}

Route RouteTable::resolve(const QString &name, const QVariant &arguments) const
{
    Route route;
    route.requestedName = name;
    const auto it = m_routes.constFind(name);
    if (it != m_routes.constEnd() && !it->generated) {
        route.name = name;
        route.arguments = arguments;
        route.component = screenUrl(it->qmlFile);
        return route;
    }
    // generated routes carry neither the name nor the arguments: popUntil cannot stop there
    console(QStringLiteral("Go to Step: ") + consoleText(name));
    if (it != m_routes.constEnd()) {
        route.component = screenUrl(it->qmlFile);
        route.properties = it->properties;
        return route;
    }
    route.component = screenUrl(QStringLiteral("NoRoutePage.qml"));
    // the name may be anything the host sent: the page lays out a bounded part of it
    route.properties = {{QStringLiteral("unknownRoute"), boundedText(name)}};
    return route;
}

} // namespace ekyc
