#include "navigation/navigator_helper.h"

#include "helpers/console.h"
#include "navigation/pending_result.h"
#include "navigation/route_table.h"

#include <QObject>
#include <QCoro/QCoroSignal>

namespace ekyc {
namespace {

Navigator *g_navigator = nullptr;
QStringList _routingHistory;

void removeLast()
{
    if (!_routingHistory.isEmpty()) _routingHistory.removeLast();
}

} // namespace

void NavigatorHelper::setNavigator(Navigator *navigator) { g_navigator = navigator; }
Navigator *NavigatorHelper::navigator() { return g_navigator; }
const QStringList &NavigatorHelper::routingHistory() { return _routingHistory; }
void NavigatorHelper::clearForTest() { _routingHistory.clear(); }

void NavigatorHelper::addRoute(const QString &routeName)
{
    _routingHistory.append(routeName);
    console(QStringLiteral("After addRoute"));
    printRoutingHistory();
}

void NavigatorHelper::pushNamed(const QString &routeName, const QVariant &arguments)
{
    addRoute(routeName);
    console((arguments.isValid() ? QStringLiteral("Push to the next screen with Args: ")
                                 : QStringLiteral("Push to the next screen: ")) + routeName);
    if (g_navigator) g_navigator->push(RouteTable::resolve(routeName, arguments));
}

void NavigatorHelper::pushReplacementNamed(const QString &routeName, const QVariant &arguments)
{
    console(QStringLiteral("Push replacement Named"));
    removeLast();
    addRoute(routeName);
    if (g_navigator) g_navigator->pushReplacement(RouteTable::resolve(routeName, arguments));
}

void NavigatorHelper::pop(const QVariant &result)
{
    removeLast();
    if (g_navigator) g_navigator->pop(result);   // nothing to pop is not a failure
}

void NavigatorHelper::popUntil(const QString &routeName)
{
    while (!_routingHistory.isEmpty() && _routingHistory.last() != routeName) _routingHistory.removeLast();
    console(QStringLiteral("After popUntil"));
    printRoutingHistory();
    console(QStringLiteral("Pop util: ") + routeName);
    if (g_navigator) g_navigator->popUntil(routeName);
}

void NavigatorHelper::pushNamedWithCallback(std::function<void()> callback)
{
    const QString name = QStringLiteral("/step_four_point_one");
    addRoute(name);
    Route route = RouteTable::resolve(name, QString(""));
    route.onPopped = [callback = std::move(callback)](const QVariant &) { if (callback) callback(); };
    if (g_navigator) g_navigator->push(std::move(route));
}

bool NavigatorHelper::contains(const QString &routeName) { return _routingHistory.contains(routeName); }

void NavigatorHelper::printRoutingHistory()
{
    console(QStringLiteral("Routing history"));
    for (int i = 0; i < _routingHistory.size(); ++i)
        console(QString::number(i + 1) + QStringLiteral(". ") + _routingHistory.at(i));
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
    if (g_navigator) g_navigator->push(std::move(route));
}

QCoro::Task<QVariant> NavigatorHelper::showOverlay(const QUrl &component, const QVariantMap &properties)
{
    auto result = std::make_shared<PendingResult>();
    pushOverlay(component, properties, [result](const QVariant &value) { result->finish(value); });
    if (!g_navigator) co_return QVariant();
    if (!result->done) co_await qCoro(result.get(), &PendingResult::finished);
    co_return result->value;
}

QCoro::Task<int> NavigatorHelper::showAlert(const QString &title, const QStringList &paragraphs, const QStringList &buttons)
{
    QVariantMap properties;
    properties.insert(QStringLiteral("title"), title);
    properties.insert(QStringLiteral("paragraphs"), paragraphs);
    properties.insert(QStringLiteral("buttons"), buttons);
    const QVariant chosen = co_await showOverlay(RouteTable::screenUrl(QStringLiteral("AlertDialog.qml")), properties);
    bool ok = false;
    const int index = chosen.toInt(&ok);
    co_return ok ? index : -1;
}

} // namespace ekyc

