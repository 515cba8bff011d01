#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>
#include <memory>

#include "platform/camera_service.h"

namespace ekyc {

// What every camera screen's session shares: one controller at a time, whose changes the screen
// hears; released when the session lets it go or is destroyed (the release then finishes on its
// own); released when the app goes to the background and opened again when it returns.
// "Inactive" is left alone, since a desktop app turns inactive whenever its window loses the focus.
class ScreenCamera : public QObject {
    Q_OBJECT
public:
    // Makes a controller for a camera (created, not started).
    using ControllerFactory = std::function<std::shared_ptr<CameraController>(const CameraDescription &)>;

    ~ScreenCamera() override;

    CameraController *controller() const { return m_controller.get(); }
    const std::shared_ptr<CameraController> &sharedController() const { return m_controller; }
    bool isCameraInitialized() const { return m_isCameraInitialized; }
    bool isInitingCamera() const { return m_isInitingCamera; }

    // Suspended or hidden: pauses (when the screen holds a camera); active after such a pause:
    // resumes.
    void onApplicationStateChanged(Qt::ApplicationState state);

signals:
    // The controller, its value or the preview flag changed.
    void changed();

protected:
    ScreenCamera(ControllerFactory makeController, QObject *parent);

    // Hears the application's state from now on.
    void followApplicationState();
    // Whether the app going to the background has a camera to release.
    virtual bool holdsCamera() const = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;

    std::shared_ptr<CameraController> makeController(const CameraDescription &camera) const { return m_makeController(camera); }
    // `controller` becomes the session's; its changes are heard.
    void adopt(std::shared_ptr<CameraController> controller);
    // The session lets go of its controller (not released yet) and no longer hears it.
    std::shared_ptr<CameraController> takeController();
    // Waits for `controller` to be released; the reference keeps it alive until then.
    static QCoro::Task<> release(std::shared_ptr<CameraController> controller);

    bool m_isCameraInitialized = false;
    bool m_isInitingCamera = false;

private:
    ControllerFactory m_makeController;
    std::shared_ptr<CameraController> m_controller;
    int m_listener = 0;
    bool m_pausedByApp = false;
};

} // namespace ekyc
