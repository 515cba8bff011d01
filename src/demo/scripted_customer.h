#pragma once
#include <QCoro/QCoroTask>
#include <QDir>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

namespace ekyc {
class QuickNavigator;
}

// Drives the real screens through their items, as a customer would, and keeps a screenshot of
// every screen it passes.
class ScriptedCustomer : public QObject {
    Q_OBJECT
public:
    // Watches the module's navigator to know the route on screen.
    ScriptedCustomer(QQuickWindow *window, ekyc::QuickNavigator &navigator, QDir screenshots);

    // Waits until an item with this objectName is visible on screen; throws after the deadline.
    QCoro::Task<QQuickItem *> waitForItem(QString objectName, int timeoutMs = 15000);
    QCoro::Task<void> waitForRoute(QString routeName, int timeoutMs = 15000);
    QQuickItem *findVisible(const QString &objectName) const;
    // The top of everything on screen.
    QQuickItem *contentRoot() const;
    void tap(QQuickItem *item);
    void type(QQuickItem *item, const QString &text);
    // Saves the window as NN-name.png.
    QString screenshot(const QString &name);
    // With the check on, every screenshot also walks the screen for controls without a name.
    void checkAccessibility(bool on) { m_checkAccessibility = on; }
    QStringList unnamedControlsOnScreen() const;
    bool checksAccessibility() const { return m_checkAccessibility; }
    QCoro::Task<void> pause(int ms);

    QString currentRoute() const { return m_currentRoute; }

private:
    QPointer<QQuickWindow> m_window;
    QDir m_screenshots;
    int m_shots = 0;
    bool m_checkAccessibility = false;
    QString m_currentRoute;
};
