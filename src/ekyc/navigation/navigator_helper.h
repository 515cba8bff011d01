#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "navigation/navigator.h"

namespace ekyc {

class RouteTable;

// The one way screens move between routes, one per module (the module context's). It keeps
// `_routingHistory`, the names of the routes it opened, and updates it before the navigator
// moves, so a screen being built already sees itself as the current route.
class NavigatorHelper {
public:
    NavigatorHelper(Navigator &navigator, const RouteTable &routes) : m_navigator(navigator), m_routes(routes) {}

    Navigator &navigator() { return m_navigator; }

    void pushNamed(const QString &routeName, const QVariant &arguments = {});
    void pushReplacementNamed(const QString &routeName, const QVariant &arguments = {});
    void pop(const QVariant &result = {});
    void popUntil(const QString &routeName);
    // Back to `untilName` (as popUntil, without its console lines), then on to `routeName` (as
    // pushNamed): the screens between leave the history and the stack alike.
    void pushNamedAndRemoveUntil(const QString &routeName, const QString &untilName, const QVariant &arguments = {});
    void pushNamedWithCallback(std::function<void()> callback);
    void addRoute(const QString &routeName);
    bool contains(const QString &routeName) const;
    void printRoutingHistory() const;

    // Back to an earlier screen: pop back to it when the history holds it, else replace with it.
    void goBackTo(const QString &routeName);

    // Opens a dialog or sheet over the current screen; completes with the value it was popped with.
    QCoro::Task<QVariant> showOverlay(const QUrl &component, const QVariantMap &properties);
    void pushOverlay(const QUrl &component, const QVariantMap &properties,
                     std::function<void(const QVariant &)> onPopped = {});

    // A modal alert with a title, paragraphs and buttons; completes with the chosen button's index
    // (-1 when the alert was closed some other way).
    QCoro::Task<int> showAlert(const QString &title, const QStringList &paragraphs, const QStringList &buttons);

    const QStringList &routingHistory() const { return _routingHistory; }

    // The module ends: the coroutines waiting for a dialog unwind (ModuleEnded) without resuming.
    void endWaits();

private:
    void removeLast();

    Navigator &m_navigator;
    const RouteTable &m_routes;
    QStringList _routingHistory;
    QObject m_pendingOverlays;   // owns the waits of showOverlay: they end with the module
};

} // namespace ekyc
