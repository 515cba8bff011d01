#pragma once
#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "navigation/navigator.h"

namespace ekyc {

// The one way screens move between routes. It keeps `_routingHistory`, the names of the routes
// it opened, and updates it before the navigator moves, so a screen being built already sees
// itself as the current route.
class NavigatorHelper {
public:
    static void setNavigator(Navigator *navigator);   // not owned
    static Navigator *navigator();

    static void pushNamed(const QString &routeName, const QVariant &arguments = {});
    static void pushReplacementNamed(const QString &routeName, const QVariant &arguments = {});
    static void pop(const QVariant &result = {});
    static void popUntil(const QString &routeName);
    static void pushNamedWithCallback(std::function<void()> callback);
    static void addRoute(const QString &routeName);
    static bool contains(const QString &routeName);
    static void printRoutingHistory();

    // Back to an earlier screen: pop back to it when the history holds it, else replace with it.
    static void goBackTo(const QString &routeName);

    // Opens a dialog or sheet over the current screen; completes with the value it was popped with.
    static QCoro::Task<QVariant> showOverlay(const QUrl &component, const QVariantMap &properties);
    static void pushOverlay(const QUrl &component, const QVariantMap &properties,
                            std::function<void(const QVariant &)> onPopped = {});

    // A modal alert with a title, paragraphs and buttons; completes with the chosen button's index
    // (-1 when the alert was closed some other way).
    static QCoro::Task<int> showAlert(const QString &title, const QStringList &paragraphs, const QStringList &buttons);

    static const QStringList &routingHistory();
    static void clearForTest();
};

} // namespace ekyc
