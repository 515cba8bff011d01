#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "face_capture/tick_down.h"
#include "face_capture/voice_prompter.h"
#include "helpers/throttler.h"
#include "liveness/liveness_screen_services.h"

namespace ekyc {

class FaceCameraSession;

// The recording screen of the face video: the camera behind the oval, the face pipeline on its
// frames, guidance by text and voice until one bare face is in the oval, the three-second
// countdown, the recording with head-turn guidance, the upload, its dialogs and the move on to
// step four. The capture state and the guidance line live in EKycStepThreeLivenessNotifier; this
// holds the screen's own state. Everything runs on the UI thread on the services' clock.
//
// When the screen goes away its timers and throttles stop, the pipeline's workers end and the
// camera is released, whatever was under way; replies that arrive later change nothing.
class LivenessScreenController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // the screen's size in logical pixels; set by the view before it is complete
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY screenSizeChanged)
    Q_PROPERTY(ekyc::CameraController *cameraController READ cameraController NOTIFY cameraChanged)
    Q_PROPERTY(bool isCameraInitialized READ isCameraInitialized NOTIFY cameraChanged)
    Q_PROPERTY(int countDownValue READ countDownValue NOTIFY timersChanged)
    Q_PROPERTY(int recordSecondsLeft READ recordSecondsLeft NOTIFY timersChanged)
public:
    static constexpr int countdownFrom = 3;
    static constexpr int recordSeconds = 7;
    static constexpr int resetDelayMs = 300;
    static constexpr int tooManyFailures = 3;

    // The current module's services (QML makes it so).
    explicit LivenessScreenController(QObject *parent = nullptr);
    LivenessScreenController(LivenessScreenServices services, QObject *parent = nullptr);
    ~LivenessScreenController() override;

    QSizeF screenSize() const { return m_screenSize; }
    void setScreenSize(QSizeF size);
    CameraController *cameraController() const;
    bool isCameraInitialized() const;
    int countDownValue() const { return m_countDown.value(); }
    int recordSecondsLeft() const { return m_recordTimer.value(); }
    int errorCount() const { return m_errorCount; }
    int livenessStep() const { return m_livenessStep; }
    int cameraIndex() const { return m_cameraIndex; }
    ekyc_sdk::FaceValidation *faceValidation() const { return m_faceValidation.get(); }
    FaceCameraSession &camera() const { return *m_camera; }

    // When first shown: the audio player, the pipeline, and 300 ms later the first reset.
    void onShown();
    // The close control: the camera is released, then back to the instruction screen (when the
    // ID photos were reviewed) or to the start of step three.
    Q_INVOKABLE void close() { closeScreen(); }
    // The switch-camera control.
    Q_INVOKABLE void switchCamera();

    // The screen's operations.
    void onNewCameraSelected(const CameraDescription &camera);
    void _disposeCamera();
    void initKAVROSDK();
    void onFaceDetectionCallback(bool isValid, const QString &name, double percent);
    void onFaceLivenessCallback(bool isValid, const QString &name, const QString &vnMessage);
    void openAudio(const QString &path);
    void startTimer_3_secondCountDown();
    QCoro::Task<> startVideoRecording();
    void startTimer();
    QCoro::Task<> _handleVideoError(QString message);
    QCoro::Task<> showLivenessErrorDialog();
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
    QCoro::Task<> closeScreen();
    QCoro::Task<> finishRecording();
    QCoro::Task<> upload(QString videoFile);
    void openCurrentCamera();
    void reopenAfterStepFour();
    void leaveScreen();
    void stopWork();

    LivenessScreenServices m_services;
    EKycStepThreeLivenessNotifier &m_holder;
    QSizeF m_screenSize;
    std::unique_ptr<FaceCameraSession> m_camera;
    ekyc_sdk::SdkConfigPtr m_sdkConfig;   // shared with the pipeline
    std::unique_ptr<ekyc_sdk::FaceValidation> m_faceValidation;
    std::unique_ptr<AudioPlayer> m_audioPlayer;
    std::unique_ptr<VoicePrompter> m_voice;
    Throttler m_livenessThrottler;
    Throttler m_validThrottler;
    Throttler m_detectionThrottler;
    TickDown m_countDown;
    TickDown m_recordTimer;
    TimerHandle m_pendingReset;
    int m_cameraIndex = 1;
    int m_errorCount = 0;
    int m_livenessStep = 0;
    bool m_shown = false;
    bool m_left = false;   // closed or skipped: nothing more happens on this screen
};

} // namespace ekyc
