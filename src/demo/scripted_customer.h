#pragma once
#include <QCoro/QCoroTask>
#include <QDir>
#include <QObject>
#include <QPointer>
#include <QSet>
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
    // The same, until the item also takes taps (a control that cannot act yet looks disabled).
    QCoro::Task<QQuickItem *> waitForEnabled(QString objectName, int timeoutMs = 15000);
    QCoro::Task<void> waitForRoute(QString routeName, int timeoutMs = 15000);
    QQuickItem *findVisible(const QString &objectName) const;
    // The top of everything on screen.
    QQuickItem *contentRoot() const;
    void tap(QQuickItem *item);
    void type(QQuickItem *item, const QString &text);
    // Saves the window as NN-name.png.
    QString screenshot(const QString &name);
    // With the check on, every screenshot also walks the screen for controls without a name,
    // and messages not announced.
    void checkAccessibility(bool on) { m_checkAccessibility = on; }
    bool checksAccessibility() const { return m_checkAccessibility; }
    // With both checks on, every screenshot also walks the screen for texts that do not fit.
    void checkTextLayout(bool on) { m_checkTextLayout = on; }
    bool checksTextLayout() const { return m_checkAccessibility && m_checkTextLayout; }
    // The window's root item, for the walks (null once the window is gone).
    QQuickItem *screen() const;
    // With the check on, every accessible name on later screens must be one of these texts (a
    // screen in one language); empty: any name.
    void expectNamesFrom(QSet<QString> texts) { m_nameTexts = std::move(texts); }
    const QSet<QString> &expectedNames() const { return m_nameTexts; }
    QCoro::Task<void> pause(int ms);

    QString currentRoute() const { return m_currentRoute; }

private:
    QPointer<QQuickWindow> m_window;
    QDir m_screenshots;
    int m_shots = 0;
    bool m_checkAccessibility = false;
    bool m_checkTextLayout = false;
    QSet<QString> m_nameTexts;
    QString m_currentRoute;
};
