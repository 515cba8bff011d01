#pragma once
#include <QHash>
#include <QString>
#include <QUrl>
#include <QVariant>

#include "context/feature.h"
#include "navigation/navigator.h"

namespace ekyc {

// The module's routes, as the features declare them: named screens, and generated ones (the two
// OTP modes). A name that neither knows opens a page saying "No route defined for <name>".
class RouteTable {
public:
    // Throws when the name is already taken.
    void add(const RouteDeclaration &route);

    Route resolve(const QString &name, const QVariant &arguments = {}) const;
    bool isNamed(const QString &name) const;
    // Every declared route, by name.
    const QHash<QString, RouteDeclaration> &routes() const { return m_routes; }

    // A QML file of the Ekyc module.
    static QUrl screenUrl(const QString &qmlFile);

private:
    QHash<QString, RouteDeclaration> m_routes;
};

} // namespace ekyc
