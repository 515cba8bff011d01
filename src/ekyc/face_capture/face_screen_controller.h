#pragma once
#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "face_capture/face_camera_session.h"
#include "face_capture/face_pipeline.h"
#include "face_capture/tick_down.h"
#include "helpers/throttler.h"

namespace ekyc {

// What the face-video screens share: the screen's size (the face window under the oval follows
// it), the camera session feeding the face pipeline and reopened when the app returns, the
// switch between the two cameras, the recording's seconds, the three guidance throttles and the
// pending reset. A screen stops that work when it is left or goes away (shutDown).
class FaceScreenController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)
    // the screen's size in logical pixels; set by the view before it is complete
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY screenSizeChanged)
    Q_PROPERTY(ekyc::CameraController *cameraController READ cameraController NOTIFY cameraChanged)
    Q_PROPERTY(bool isCameraInitialized READ isCameraInitialized NOTIFY cameraChanged)
    Q_PROPERTY(int recordSecondsLeft READ recordSecondsLeft NOTIFY timersChanged)
    // a second camera to switch to: without one the switch control looks disabled
    Q_PROPERTY(bool canSwitchCamera READ canSwitchCamera CONSTANT)
public:
    static constexpr int recordSeconds = 7;
    static constexpr int resetDelayMs = 300;

    ~FaceScreenController() override;

    QSizeF screenSize() const { return m_screenSize; }
    void setScreenSize(QSizeF size);
    CameraController *cameraController() const { return m_camera->controller(); }
    bool isCameraInitialized() const { return m_camera->isCameraInitialized(); }
    int recordSecondsLeft() const { return m_recordTimer.value(); }
    int livenessStep() const { return m_livenessStep; }
    int cameraIndex() const { return m_cameraIndex; }
    bool canSwitchCamera() const { return m_cameras.size() >= 2; }
    FaceCameraSession &camera() const { return *m_camera; }
    ekyc_sdk::FaceValidation *faceValidation() const { return m_faceValidation.get(); }

    // The switch-camera control: the preview goes at once, the other camera opens (nothing
    // happens without a second camera: the one in use stays open).
    Q_INVOKABLE void switchCamera();

    // When first shown.
    virtual void onShown() = 0;
    void classBegin() override {}
    void componentComplete() override { onShown(); }

signals:
    void screenSizeChanged();
    void cameraChanged();
    void timersChanged();

protected:
    // `cameras`: the device's, as listed at start-up; the front one (1) films first.
    FaceScreenController(Clock &clock, QList<CameraDescription> cameras, FaceCameraSession::ControllerFactory openCamera,
                         QObject *parent);

    // Opens the camera at the current index (a console line when the device has no such camera).
    void openCurrentCamera();
    // How this screen opens a camera.
    virtual void openCamera(const CameraDescription &camera) = 0;
    // The pending reset, the timers and the throttles stop.
    virtual void stopWork();
    // stopWork, then the frames stop (the camera's release runs to its end on its own) and the
    // pipeline's workers end. Each screen's destructor calls it first.
    void shutDown();

    QList<CameraDescription> m_cameras;
    QSizeF m_screenSize;
    std::unique_ptr<FaceCameraSession> m_camera;
    ekyc_sdk::SdkConfigPtr m_sdkConfig;   // shared with the pipeline
    std::unique_ptr<ekyc_sdk::FaceValidation> m_faceValidation;
    Throttler m_livenessThrottler;
    Throttler m_validThrottler;
    Throttler m_detectionThrottler;
    TickDown m_recordTimer;
    TimerHandle m_pendingReset;
    int m_cameraIndex = 1;
    int m_livenessStep = 0;
    bool m_shown = false;
    bool m_left = false;   // closed or left: nothing more happens on this screen
};

} // namespace ekyc
