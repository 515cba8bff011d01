/*
 * Finds items in a live Qt Quick window by objectName and drives them with synthetic mouse and key
 * events. The waits are coroutines that look again about every 20 ms; between looks, pause hands
 * control back to the event loop, so the screens can go on changing. They end with the item or
 * route, or with a std::runtime_error. The window is held weakly: once it is gone the lookups give
 * null, while tap, type and screenshot need it alive.
 */
#include "scripted_customer.h"


#include "navigation/quick_navigator.h"

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {

// Depth first, the root before its children. An invisible item ends the search for its whole
// subtree, so a match on a hidden page is not found.
QQuickItem *findIn(QQuickItem *root, const QString &objectName)
{
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == objectName) return root;
    const auto children = root->childItems();
    // later children are drawn on top: look there first
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (QQuickItem *found = findIn(*it, objectName)) return found;
    return nullptr;
}

} // namespace

ScriptedCustomer::ScriptedCustomer(QQuickWindow *window, ekyc::QuickNavigator &navigator, QDir screenshots)
    : m_window(window), m_screenshots(std::move(screenshots))
{
    m_screenshots.mkpath(QStringLiteral("."));
    // The route is known only from this signal: m_currentRoute stays empty until the first
    // routeOpened after construction.
    connect(&navigator, &ekyc::QuickNavigator::routeOpened, this,
            [this](const QString &name) { m_currentRoute = name; });
}

QQuickItem *ScriptedCustomer::findVisible(const QString &objectName) const
{
    return m_window ? findIn(m_window->contentItem(), objectName) : nullptr;
}

QQuickItem *ScriptedCustomer::contentRoot() const { return m_window ? m_window->contentItem() : nullptr; }

QCoro::Task<QQuickItem *> ScriptedCustomer::waitForItem(QString objectName, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < timeoutMs) {
        // Looked up afresh each round, because a screen may replace its items while the coroutine
        // is suspended.
        if (QQuickItem *item = findVisible(objectName)) co_return item;
        co_await pause(20);
    }
    throw std::runtime_error("nothing named " + objectName.toStdString() + " appeared on screen");
}

QCoro::Task<QQuickItem *> ScriptedCustomer::waitForEnabled(QString objectName, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < timeoutMs) {
        QQuickItem *item = findVisible(objectName);
        // isEnabled is also false while an ancestor is disabled, so a disabled form keeps the wait
        // going.
        if (item && item->isEnabled()) co_return item;
        co_await pause(20);
    }
    throw std::runtime_error(objectName.toStdString() + " never became enabled on screen");
}

QCoro::Task<void> ScriptedCustomer::waitForRoute(QString routeName, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (m_currentRoute != routeName) {
        if (elapsed.elapsed() > timeoutMs)
            throw std::runtime_error("the route " + routeName.toStdString() + " did not open");
        co_await pause(20);
    }
}

void ScriptedCustomer::tap(QQuickItem *item)
{
    // A 100 by 40 item placed at (20, 300) is clicked at (70, 320). The click goes to the window,
    // so whatever takes input on top at that point gets it.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void ScriptedCustomer::type(QQuickItem *item, const QString &text)
{
    tap(item);
    // The keys below are sent to the window, which passes them to the item with active focus.
    item->forceActiveFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(m_window, &press);
        QGuiApplication::sendEvent(m_window, &release);
    }
}

QQuickItem *ScriptedCustomer::screen() const { return m_window ? m_window->contentItem() : nullptr; }

QString ScriptedCustomer::screenshot(const QString &name)
{
    // The counter goes up first: the third shot, named "home", becomes 03-home.png.
    const QString file = m_screenshots.filePath(QStringLiteral("%1-%2.png").arg(++m_shots, 2, 10, QLatin1Char('0')).arg(name));
    m_window->grabWindow().save(file);
    return file;
}

QCoro::Task<void> ScriptedCustomer::pause(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}
