#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace ekyc {

// The app-wide loading overlay that screens show around long operations. Calls nest: the
// overlay stays up until every show() has been matched by a hide().
class GlobalLoader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
public:
    static GlobalLoader &shared();
    static GlobalLoader *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static void show();
    Q_INVOKABLE static void hide();
    bool isVisible() const { return m_count > 0; }
    void resetForTest();

signals:
    void visibleChanged();

private:
    GlobalLoader() = default;
    int m_count = 0;
};

} // namespace ekyc
