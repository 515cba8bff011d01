#pragma once
#include <QCoro/QCoroTask>
#include <memory>

#include "face_capture/face_screen_controller.h"
#include "face_capture/voice_prompter.h"
#include "liveness/liveness_screen_services.h"

namespace ekyc {

// The recording screen of the face video: the camera behind the oval, the face pipeline on its
// frames, guidance by text and voice until one bare face is in the oval, the three-second
// countdown, the recording with head-turn guidance, the upload, its dialogs and the move on to
// step four. The capture state and the guidance line live in EKycStepThreeLivenessNotifier; this
// holds the screen's own state. Everything runs on the UI thread on the services' clock.
//
// When the screen goes away its timers and throttles stop, the pipeline's workers end and the
// camera is released, whatever was under way; replies that arrive later change nothing.
class LivenessScreenController : public FaceScreenController {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int countDownValue READ countDownValue NOTIFY timersChanged)
public:
    static constexpr int countdownFrom = 3;
    static constexpr int tooManyFailures = 3;

    // The current module's services (QML makes it so).
    explicit LivenessScreenController(QObject *parent = nullptr);
    LivenessScreenController(LivenessScreenServices services, QObject *parent = nullptr);
    ~LivenessScreenController() override;

    int countDownValue() const { return m_countDown.value(); }
    int errorCount() const { return m_errorCount; }

    // When first shown: the audio player, the pipeline, and 300 ms later the first reset.
    void onShown() override;
    // The close control: the camera is released, then back to the instruction screen (when the
    // ID photos were reviewed) or to the start of step three.
    Q_INVOKABLE void close() { closeScreen(); }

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

protected:
    void openCamera(const CameraDescription &camera) override { onNewCameraSelected(camera); }
    void stopWork() override;

private:
    int state() const;
    void setState(int value);
    QCoro::Task<> closeScreen();
    QCoro::Task<> finishRecording();
    QCoro::Task<> upload(QString videoFile);
    void reopenAfterStepFour();
    void leaveScreen();

    LivenessScreenServices m_services;
    EKycStepThreeLivenessNotifier &m_holder;
    std::unique_ptr<AudioPlayer> m_audioPlayer;
    std::unique_ptr<VoicePrompter> m_voice;
    TickDown m_countDown;
    int m_errorCount = 0;
};

} // namespace ekyc
