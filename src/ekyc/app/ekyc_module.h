#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <memory>

class QQmlApplicationEngine;
class QQuickWindow;

namespace ekyc {

class CameraService;

// The running module: its window, QML engine and navigation. One per process.
class EkycModule : public QObject {
    Q_OBJECT
public:
    struct Options {
        CameraService *cameraService = nullptr;   // not owned; none means the configured service (device or simulated)
        bool visible = true;
    };

    // Start-up: lists the cameras, registers the state holders, builds the app and opens the
    // splash route "/". Needs a QGuiApplication. A camera error is logged and start goes on.
    static QCoro::Task<std::unique_ptr<EkycModule>> start(Options options);
    ~EkycModule() override;

    QQuickWindow *window() const;
    QQmlApplicationEngine &engine() const { return *m_engine; }

private:
    EkycModule();
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

} // namespace ekyc
