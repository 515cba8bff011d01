#pragma once
#include <QGuiApplication>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace ekyc {

// Behind the blank splash screen: when it is first shown it hands the cameras to step one,
// installs the "config" handler and logs the app's lifecycle until the splash goes away.
class SplashScreenController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
public:
    void classBegin() override {}
    void componentComplete() override;

    static void logLifecycle(Qt::ApplicationState state);
};

} // namespace ekyc
