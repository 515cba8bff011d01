#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "face_capture/face_pipeline.h"
#include "face_capture/tick_down.h"
#include "helpers/throttler.h"
#include "platform/camera_service.h"

namespace ekyc {

class CaptureLivenessNotifier;
class FaceCameraSession;
class ModuleContext;

// The state of "/capture_liveness": the front camera behind the oval, the face pipeline on its
// frames, guidance in the host's language until the face is acceptable, the record control, the
// eight-second recording with head-turn guidance (keeping a frontal still of the face), the upload
// to the partner service and the hand-over of the video, the still and the reply to the host with
// "close_capture". The capture state and the guidance line live in CaptureLivenessNotifier.
//
// Once the result is handed over the camera is released and the screen is back in its start
// state, whatever the host answers; "true" then leaves for "/", "false" starts a new attempt.
// When the screen goes away its timers and throttles stop and the camera is released.
class CaptureLivenessController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY screenSizeChanged)
    Q_PROPERTY(ekyc::CameraController *cameraController READ cameraController NOTIFY cameraChanged)
    Q_PROPERTY(bool isCameraInitialized READ isCameraInitialized NOTIFY cameraChanged)
    Q_PROPERTY(int recordSecondsLeft READ recordSecondsLeft NOTIFY timersChanged)
public:
    static constexpr int recordSeconds = 7;
    static constexpr int resetDelayMs = 300;

    // The current module's, with the real face pipeline (QML makes it so).
    explicit CaptureLivenessController(QObject *parent = nullptr);
    // `makePipeline` empty: no pipeline (a test calls the callbacks itself).
    CaptureLivenessController(ModuleContext &context, FacePipelineFactory makePipeline, QObject *parent = nullptr);
    ~CaptureLivenessController() override;

    QSizeF screenSize() const { return m_screenSize; }
    void setScreenSize(QSizeF size);
    CameraController *cameraController() const;
    bool isCameraInitialized() const;
    int recordSecondsLeft() const { return m_recordTimer.value(); }
    int livenessStep() const { return m_livenessStep; }
    int cameraIndex() const { return m_cameraIndex; }
    FaceCameraSession &camera() const { return *m_camera; }

    // When first shown: the pipeline, and 300 ms later the first reset.
    void onShown();
    // The record control: starts the recording when the face is acceptable (state 1).
    Q_INVOKABLE void record() { startVideoRecording(); }
    QCoro::Task<> startVideoRecording();
    Q_INVOKABLE void switchCamera();
    // The close control: the camera is released (waited for), then as onBackPressed.
    Q_INVOKABLE void close() { closeScreen(); }
    // The system back: printed, then as onBackPressed.
    Q_INVOKABLE void onWillPop();
    // Leaves the capture: the camera goes, the state is cleared, the module's view is closed the
    // platform's way and the capture leaves for "/".
    QCoro::Task<> onBackPressed();

    void onFaceLivenessCallback(bool isValid, const QString &name);
    void onFaceDetectionCallback(bool isValid, double percent, const QImage &window);
    void _resetState();

    void classBegin() override {}
    void componentComplete() override { onShown(); }

signals:
    void screenSizeChanged();
    void cameraChanged();
    void timersChanged();

private:
    int state() const;
    void setState(int value);
    QString text(const QString &key) const;
    void openCurrentCamera();
    void stopWork();
    QCoro::Task<> closeScreen();
    QCoro::Task<> finishRecording();
    QCoro::Task<> uploadAndHandOver(QString videoFile);
    // The face picture beside the video; "" when no frontal face was kept or it cannot be written.
    QCoro::Task<QString> writeFacePicture();

    ModuleContext &m_context;
    CaptureLivenessNotifier &m_holder;
    FacePipelineFactory m_makePipeline;
    QList<CameraDescription> m_cameras;
    QSizeF m_screenSize;
    std::unique_ptr<FaceCameraSession> m_camera;
    ekyc_sdk::SdkConfigPtr m_sdkConfig;
    std::unique_ptr<ekyc_sdk::FaceValidation> m_faceValidation;
    Throttler m_livenessThrottler;
    Throttler m_validThrottler;
    Throttler m_detectionThrottler;
    TickDown m_recordTimer;
    TimerHandle m_pendingReset;
    int m_cameraIndex = 1;
    int m_livenessStep = 0;
    bool m_shown = false;
    bool m_left = false;
};

} // namespace ekyc
