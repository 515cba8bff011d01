#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>
#include <memory>

#include "platform/camera_service.h"

namespace ekyc {

// The camera of a face screen: one controller at a time, opened for video, its frames handed on
// (to the face pipeline). Lives on the UI thread with its screen. Destroying it stops the frames
// at once and lets the release of the camera finish on its own.
class FaceCameraSession : public QObject {
    Q_OBJECT
public:
    // Makes a controller for a camera (created, not started).
    using ControllerFactory = std::function<std::shared_ptr<CameraController>(const CameraDescription &)>;

    FaceCameraSession(ControllerFactory factory, FrameHandler onFrame, QObject *parent = nullptr);
    ~FaceCameraSession() override;

    // Opens `camera` in place of the current one: ignored while another opening is under way;
    // the current controller is released first; the camera is prepared for video (waited for
    // unless `waitForVideoPreparation` is false), initialised (a failure goes to the console and
    // leaves the preview off) and, once initialised, streams its frames.
    QCoro::Task<> open(CameraDescription camera, bool waitForVideoPreparation = true);
    // Hides the preview and releases the controller; completes when the camera is free.
    QCoro::Task<> release();
    // Hides the preview at once (before a switch of cameras).
    void hidePreview();
    // Follows the app going to the background and returning: pausing releases the camera, and
    // becoming active again after that runs `reopen` (the screen opens the camera it uses).
    // "Inactive" is left alone, since a desktop app turns inactive whenever its window loses the
    // focus.
    void followApplicationState(std::function<void()> reopen);
    void onApplicationStateChanged(Qt::ApplicationState state);

    CameraController *controller() const { return m_controller.get(); }
    const std::shared_ptr<CameraController> &sharedController() const { return m_controller; }
    bool isCameraInitialized() const { return m_isCameraInitialized; }
    bool isInitingCamera() const { return m_isInitingCamera; }

signals:
    // The controller, its value or the preview flag changed.
    void changed();
    // A camera was opened for this session: the pipeline should know it.
    void cameraOpened(const ekyc_sdk::CameraDescription &camera);

private:
    void setCameraInitialized(bool initialized);
    std::shared_ptr<CameraController> takeController();

    ControllerFactory m_factory;
    FrameHandler m_onFrame;
    std::shared_ptr<CameraController> m_controller;
    int m_listener = 0;
    bool m_isCameraInitialized = false;
    bool m_isInitingCamera = false;
    std::function<void()> m_reopen;
    bool m_pausedByApp = false;
};

} // namespace ekyc
