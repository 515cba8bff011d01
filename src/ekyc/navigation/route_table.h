#pragma once
#include "navigation/navigator.h"

namespace ekyc {

// The module's routes: a fixed table of named screens, and a generator for the two OTP modes and
// for every unknown name (a page saying "No route defined for <name>").
class RouteTable {
public:
    static Route resolve(const QString &name, const QVariant &arguments = {});
    static bool isNamed(const QString &name);
    static QUrl screenUrl(const QString &qmlFile);
};

} // namespace ekyc
