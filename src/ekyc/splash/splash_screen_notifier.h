#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "splash/app_foreground.h"

class QJSEngine;
class QQmlEngine;

namespace ekyc {

// The splash route's state holder. It has no data of its own; what the splash learns (the
// cameras, the host's partner code) goes straight to the step-one state holder.
class SplashScreenNotifier : public QObject, public AppForeground {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static SplashScreenNotifier *create(QQmlEngine *, QJSEngine *);

    // Notifies listeners and changes nothing else (step one calls it when the user leaves).
    Q_INVOKABLE void setAppInForeground() override { emit changed(); }

signals:
    void changed();

private:
    // Only the state container makes it: a default-constructible singleton would be built anew by
    // QML (Qt 6.4 prefers the constructor to create()).
    friend class StateContainer;
    SplashScreenNotifier() = default;
};

} // namespace ekyc
