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
    // QML's GlobalLoader: the current module context's.
    static GlobalLoader *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void show();
    Q_INVOKABLE void hide();
    bool isVisible() const { return m_count > 0; }

signals:
    void visibleChanged();

private:
    // Made only by the module context (QML would make a second one through a default constructor).
    friend class ModuleContext;
    GlobalLoader() = default;
    int m_count = 0;
};

} // namespace ekyc
