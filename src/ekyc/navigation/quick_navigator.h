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
    // Removes the overlay whose serial is the navigator entry's id.
    void remove(int serial);

private:
    QList<Item> m_items;
};

// The navigator of the running module: the stack bookkeeping of Navigator, shown by a QML
// StackView (pages) and an overlay layer above it. Main.qml follows its signals: a page pushed
// over the top one, put in place of the top one only, or the top one popped. Every page gets
// `routeName` (its route's name, "" for a generated route) and `routeArguments` (the arguments
// given at navigation, undefined for a generated route) as initial properties: a page's root is
// an EKycPage, which declares both.
class QuickNavigator : public QObject, public Navigator {
    Q_OBJECT
    QML_NAMED_ELEMENT(ModuleNavigator)
    QML_SINGLETON
    Q_PROPERTY(OverlayModel *overlays READ overlays CONSTANT)
    Q_PROPERTY(int pageDepth READ pageDepth NOTIFY pageDepthChanged)
public:
    // QML's ModuleNavigator: the current module context's.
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
    // A page opened: the name it was opened by (for a page opened without one, its file name).
    void routeOpened(const QString &name);

protected:
    void entryAdded(const Route &route, bool replacedTop) override;
    void entryRemoved(const Route &route) override;

private:
    // Made only by the module context (QML would make a second one through a default constructor).
    friend class ModuleContext;
    QuickNavigator() = default;

    OverlayModel m_overlays;
    int m_pageDepth = 0;
};

} // namespace ekyc
