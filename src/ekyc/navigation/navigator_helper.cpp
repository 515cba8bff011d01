/*
 * Keeps a list of route names in step with the navigator's stack. The named moves change
 * `_routingHistory` first, then have the route table turn the name into a Route, then hand that
 * Route to the navigator. Overlays take another path: they go straight to the navigator and leave
 * no name in the history. On top of that path, showOverlay turns the popped value into something a
 * coroutine can await, and showAlert builds its dialog on showOverlay.
 */
#include "navigation/navigator_helper.h"

#include "helpers/console.h"
#include "helpers/pending_result.h"
#include "navigation/route_table.h"
#include "helpers/outside_text.h"

#include <QObject>
#include <QPointer>

namespace ekyc {
namespace {

void printPush(const QString &routeName, const QVariant &arguments)
{
    console((arguments.isValid() ? QStringLiteral("Push to the next screen with Args: ")
                                 : QStringLiteral("Push to the next screen: ")) + routeName);
}

} // namespace

void NavigatorHelper::removeLast()
{
    // QStringList::removeLast() requires a non-empty list, so a pop with no history left must skip
    // it.
    if (!_routingHistory.isEmpty()) _routingHistory.removeLast();
}

void NavigatorHelper::addRoute(const QString &routeName)
{
    _routingHistory.append(routeName);
    console(QStringLiteral("After addRoute"));
    printRoutingHistory();
}

void NavigatorHelper::pushNamed(const QString &routeName, const QVariant &arguments)
{
    // The name is recorded before it is resolved, so a name the route table does not know enters
    // the history too, although it opens NoRoutePage.qml.
    addRoute(routeName);
    printPush(routeName, arguments);
    m_navigator.push(m_routes.resolve(routeName, arguments));
}

void NavigatorHelper::pushReplacementNamed(const QString &routeName, const QVariant &arguments)
{
    console(QStringLiteral("Push replacement Named"));
    // Removing and then adding keeps the history at the same length: [A, B] replaced with C
    // becomes [A, C]. From an empty history it grows to one name.
    removeLast();
    addRoute(routeName);
    m_navigator.pushReplacement(m_routes.resolve(routeName, arguments));
}

void NavigatorHelper::pop(const QVariant &result)
{
    removeLast();
    m_navigator.pop(result);   // nothing to pop is not a failure
}

// The target itself stays: with [A, B, C], popUntil(A) leaves [A]. A name that is not in the
// history empties it, which is why goBackTo asks contains() first.
void NavigatorHelper::popUntil(const QString &routeName)
{
    while (!_routingHistory.isEmpty() && _routingHistory.last() != routeName) _routingHistory.removeLast();
    console(QStringLiteral("After popUntil"));
    printRoutingHistory();
    console(QStringLiteral("Pop util: ") + routeName);
    m_navigator.popUntil(routeName);
}

void NavigatorHelper::pushNamedAndRemoveUntil(const QString &routeName, const QString &untilName,
                                              const QVariant &arguments)
{
    while (!_routingHistory.isEmpty() && _routingHistory.last() != untilName) _routingHistory.removeLast();
    // Runs after the trimming loop, so [A, B, C] with D until A ends as [A, D]; added earlier, D
    // would be trimmed away itself.
    addRoute(routeName);
    printPush(routeName, arguments);
    m_navigator.pushAndRemoveUntil(m_routes.resolve(routeName, arguments), untilName);
}

void NavigatorHelper::pushNamedWithCallback(std::function<void()> callback)
{
    const QString name = QStringLiteral("/step_four_point_one");
    addRoute(name);
    Route route = m_routes.resolve(name, QString(""));
    // The popped value is dropped, as the callback takes none. An empty std::function throws when
    // called, hence the test.
    route.onPopped = [callback = std::move(callback)](const QVariant &) { if (callback) callback(); };
    m_navigator.push(std::move(route));
}

bool NavigatorHelper::contains(const QString &routeName) const { return _routingHistory.contains(routeName); }

void NavigatorHelper::printRoutingHistory() const
{
    console(QStringLiteral("Routing history"));
    // Positions are printed from 1, oldest route first.
    for (int i = 0; i < _routingHistory.size(); ++i)
        console(QString::number(i + 1) + QStringLiteral(". ") + consoleText(_routingHistory.at(i)));
}

void NavigatorHelper::goBackTo(const QString &routeName)
{
    if (contains(routeName))
        popUntil(routeName);
    else
        pushReplacementNamed(routeName);
}

void NavigatorHelper::pushOverlay(const QUrl &component, const QVariantMap &properties,
                                  std::function<void(const QVariant &)> onPopped)
{
    Route route;
    route.kind = Route::Kind::overlay;
    route.component = component;
    route.properties = properties;
    route.onPopped = std::move(onPopped);
    m_navigator.push(std::move(route));
}

QCoro::Task<QVariant> NavigatorHelper::showOverlay(const QUrl &component, const QVariantMap &properties)
{
    // The parent owns the result, so it is still freed when the await below throws and
    // deleteLater() is not reached.
    auto *result = new PendingResult(&m_pendingOverlays);
    // The route's callback can outlive the result; the QPointer turns null then, and a late pop
    // does nothing.
    pushOverlay(component, properties, [guard = QPointer<PendingResult>(result)](const QVariant &value) {
        if (guard) guard->finish(value);
    });
    const QVariant value = co_await *result;   // throws ModuleEnded when the module ends first
    // Deferred, because the coroutine may be resumed from within the result's own finish().
    result->deleteLater();
    co_return value;
}

QCoro::Task<int> NavigatorHelper::showAlert(const QString &title, const QStringList &paragraphs, const QStringList &buttons)
{
    // a paragraph may quote a service's message: the dialog lays out a bounded part of each
    QStringList shown;
    for (const QString &paragraph : paragraphs) shown << boundedText(paragraph);
    QVariantMap properties;
    properties.insert(QStringLiteral("title"), boundedText(title));
    properties.insert(QStringLiteral("paragraphs"), shown);
    properties.insert(QStringLiteral("buttons"), buttons);
    const QVariant chosen = co_await showOverlay(RouteTable::screenUrl(QStringLiteral("AlertDialog.qml")), properties);
    bool ok = false;
    const int index = chosen.toInt(&ok);
    // Without `ok`, a value that is no number would read as 0, the first button.
    co_return ok ? index : -1;
}

void NavigatorHelper::endWaits() { endPendingResults(m_pendingOverlays); }

} // namespace ekyc
