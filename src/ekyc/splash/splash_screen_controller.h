#pragma once
#include <QGuiApplication>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace ekyc {

class ModuleContext;

// Behind the blank splash screen: when it is first shown it hands the cameras to step one,
// installs the "config" handler and logs the app's lifecycle until the splash goes away.
class SplashScreenController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
public:
    // As QML makes it: for the current module context.
    explicit SplashScreenController(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    static void logLifecycle(Qt::ApplicationState state);

private:
    ModuleContext &m_context;
};

} // namespace ekyc
