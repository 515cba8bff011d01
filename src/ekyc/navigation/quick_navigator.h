#pragma once
#include <QAbstractListModel>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "navigation/navigator.h"

class QJSEngine;
class QQmlEngine;

namespace ekyc {

// The overlays (dialogs, sheets, toasts) currently open, drawn by the app's overlay layer.
class OverlayModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { UrlRole = Qt::UserRole + 1, PropertiesRole, PageDepthRole, SerialRole };
    struct Item { QUrl url; QVariantMap properties; int pageDepth; int serial; };

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void append(Item item);
    void removeLast();

private:
    QList<Item> m_items;
};

// The navigator of the running module: the stack bookkeeping of Navigator, shown by a QML
// StackView (pages) and an overlay layer above it. Main.qml follows its signals.
class QuickNavigator : public QObject, public Navigator {
    Q_OBJECT
    QML_NAMED_ELEMENT(ModuleNavigator)
    QML_SINGLETON
    Q_PROPERTY(OverlayModel *overlays READ overlays CONSTANT)
    Q_PROPERTY(int pageDepth READ pageDepth NOTIFY pageDepthChanged)
public:
    static QuickNavigator &shared();
    static QuickNavigator *create(QQmlEngine *, QJSEngine *);

    OverlayModel *overlays() { return &m_overlays; }
    int pageDepth() const { return m_pageDepth; }

    // Closes the top entry without touching the routing history (a toast or sheet dismissed by
    // the customer, a dialog's own close button).
    Q_INVOKABLE void dismissTop(const QVariant &result = {});

signals:
    void pagePushed(const QUrl &url, const QVariantMap &properties, bool replace);
    void pagePopped();
    void pageDepthChanged();
    // A page opened: its route name (for a generated page, the name it was asked for).
    void routeOpened(const QString &name);

protected:
    void entryAdded(const Route &route, bool replacedTop) override;
    void entryRemoved(const Route &route) override;

private:
    QuickNavigator() = default;
    OverlayModel m_overlays;
    int m_pageDepth = 0;
    int m_serial = 0;
};

} // namespace ekyc
