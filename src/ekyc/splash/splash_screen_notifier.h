#pragma once
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "image/camera_image.h"

class QJSEngine;
class QQmlEngine;

namespace ekyc {

// The splash route's state holder. It has no data of its own; it passes what the splash learns
// (the cameras, the host's partner code) on to the step-one state holder, which listens.
class SplashScreenNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    SplashScreenNotifier() = default;
    static SplashScreenNotifier *create(QQmlEngine *, QJSEngine *);

    // Notifies listeners and changes nothing else (step one calls it when the user leaves).
    Q_INVOKABLE void setAppInForeground() { emit changed(); }

signals:
    void changed();
    void camerasForStepOne(const QList<ekyc_sdk::CameraDescription> &cameras);
    void partnerCodeForStepOne(const QString &partnerCode);
};

} // namespace ekyc
