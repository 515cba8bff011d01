/*
 * Turns a route name into a Route that holds the QML screen to show. Names in the fixed table give
 * a named route that keeps the caller's arguments. The two OTP names and any unknown name fall
 * through to generated routes, which carry their data as properties instead. So resolve has an
 * answer for every name, while isNamed is true for the table's names only.
 */
#include "route_table.h"

#include "console.h"

#include <QHash>

namespace ekyc {
namespace {

// Route name -> the QML file of its screen. A screen joins the table when it is built.
const QHash<QString, QString> &table()
{
    static const QHash<QString, QString> routes = {
        {QStringLiteral("/"), QStringLiteral("SplashScreen.qml")},
        {QStringLiteral("/step_one"), QStringLiteral("EKycStepOne.qml")},
        {QStringLiteral("/step_two"), QStringLiteral("EKycStepTwo.qml")},
        {QStringLiteral("/step_four_point_one"), QStringLiteral("EKycStepFourPointOne.qml")},
    };
    return routes;
}

Route generated(const QString &qmlFile, QVariantMap properties)
{
    Route route;
    route.component = RouteTable::screenUrl(qmlFile);
    route.properties = std::move(properties);
    return route;   // no name, no arguments: popUntil cannot stop here
}

} // namespace

QUrl RouteTable::screenUrl(const QString &qmlFile)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Ekyc/") + qmlFile);
}

bool RouteTable::isNamed(const QString &name) { return table().contains(name); }

Route RouteTable::resolve(const QString &name, const QVariant &arguments)
{
    const auto it = table().constFind(name);
    if (it != table().constEnd()) {
        Route route;
        route.name = name;
        route.arguments = arguments;
        route.component = screenUrl(*it);
        return route;
    }
    console(QStringLiteral("Go to Step: ") + name);
    // Both OTP names open the same QML file, and only the mode property tells the two uses apart.
    if (name == QLatin1String("/otp_step_one"))
        return generated(QStringLiteral("EKycOtp.qml"), {{QStringLiteral("mode"), QStringLiteral("OTP_STEP_ONE")}});
    if (name == QLatin1String("/otp_step_four"))
        return generated(QStringLiteral("EKycOtp.qml"), {{QStringLiteral("mode"), QStringLiteral("OTP_STEP_FOUR")}});
    // An unknown name is passed on as routeName, while the caller's arguments are dropped.
    return generated(QStringLiteral("NoRoutePage.qml"), {{QStringLiteral("routeName"), name}});
}

} // namespace ekyc
