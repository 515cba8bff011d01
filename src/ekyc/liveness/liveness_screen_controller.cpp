/*
 * Drives one face video from the first camera frame to the service's answer. The capture state in
 * the shared holder gates the pipeline's callbacks: outcomes count only while waiting for a face,
 * head-turn readings only while recording. A valid face starts the countdown, its end starts the
 * recording, and the end of the record timer stops it and uploads the file. Failures come back to
 * _resetState(), directly or through the retry button. Coroutines that touch members after a wait
 * first check a QPointer to the screen.
 */
#include "liveness/liveness_screen_controller.h"

#include "apis/models/response/capture_liveness_response_model.h"
#include "context/module_context.h"
#include "face_capture/face_recording.h"
#include "face_capture/face_screen_config.h"
#include "face_capture/head_turn.h"
#include "helpers/console.h"
#include "helpers/event_helper.h"
#include "helpers/toast_helper.h"
#include "liveness/ekyc_step_three_liveness_notifier.h"
#include "liveness/liveness_guidance.h"
#include "liveness/liveness_routes.h"
#include "navigation/navigator_helper.h"
#include "navigation/route_table.h"

#include <QFile>
#include <QPointer>

namespace ekyc {

namespace guidance = livenessguidance;
using State = EKycStepThreeLivenessNotifier::CaptureState;

LivenessScreenController::LivenessScreenController(QObject *parent)
    : LivenessScreenController(LivenessScreenServices::fromContext(ModuleContext::requireCurrent()), parent)
{
}

// The base is built from the parameter before it is moved into m_services. m_holder and
// m_countDown then read m_services, so it must stay declared ahead of them in the class.
LivenessScreenController::LivenessScreenController(LivenessScreenServices services, QObject *parent)
    : FaceScreenController(*services.clock, services.cameras, services.openCamera, parent),
      m_services(std::move(services)),
      m_holder(*m_services.holder),
      m_countDown(*m_services.clock)
{
    m_countDown.reset(countdownFrom);
}

LivenessScreenController::~LivenessScreenController()
{
    // Done here and not left to the base destructor: by then m_countDown would be destroyed and
    // virtual calls would no longer reach this class's stopWork().
    shutDown();
    // m_voice is null when the screen was never shown or no audio player was made.
    if (m_voice) m_voice->release();
}

void LivenessScreenController::stopWork()
{
    FaceScreenController::stopWork();
    // The countdown belongs to this class, so the base cannot stop it.
    m_countDown.stop();
}

int LivenessScreenController::state() const { return m_holder.captureButtonState(); }
void LivenessScreenController::setState(int value) { m_holder.setSaptureButtonState(value); }

void LivenessScreenController::onShown()
{
    // A repeated call must not build a second player or schedule another first reset.
    if (m_shown) return;
    m_shown = true;
    m_audioPlayer = m_services.makeAudioPlayer ? m_services.makeAudioPlayer() : nullptr;
    // The prompter works on the player by reference. m_voice is declared after m_audioPlayer and
    // so is destroyed before it.
    if (m_audioPlayer) m_voice = std::make_unique<VoicePrompter>(*m_audioPlayer, guidance::uploadingSound);
    initKAVROSDK();
    // Two delays pass before the camera opens: this one, and the one _resetState() schedules
    // itself.
    m_pendingReset = m_services.clock->schedule(resetDelayMs, [this] { _resetState(); });
}

void LivenessScreenController::initKAVROSDK()
{
    // There is one pipeline per screen. Without a factory the screen still works, but gets no face
    // readings and so never starts the countdown by itself.
    if (m_faceValidation || !m_services.makePipeline) return;
    // With no cameras the index is out of range, and an empty description is used instead of
    // reading past the list.
    const CameraDescription filming = m_cameraIndex < m_services.cameras.size() ? m_services.cameras.at(m_cameraIndex)
                                                                                 : CameraDescription{};
    m_sdkConfig = faceScreenSdkConfig(m_screenSize, filming, initialHeadTurnCamera(m_services.cameras), m_services.processing);
    // The pipeline's callbacks hold this guarded pointer, so a result delivered after the screen
    // is destroyed is dropped.
    QPointer<LivenessScreenController> self(this);
    m_faceValidation = m_services.makePipeline(
        m_sdkConfig,
        [self](const ekyc_sdk::Detections &, const ekyc_sdk::RgbaImage &, bool isValid, const QString &name,
               const QString &, double percent) {
            if (self) self->onFaceDetectionCallback(isValid, name, percent);
        },
        [self](bool isValid, const QString &name, const QString &vnMessage) {
            if (self) self->onFaceLivenessCallback(isValid, name, vnMessage);
        });
}

// Prepares a new attempt after a delay. m_errorCount is left as it is, so that failures add up
// over the retries of one screen.
void LivenessScreenController::_resetState()
{
    m_pendingReset = m_services.clock->schedule(resetDelayMs, [this] {
        // Checked when the timer fires, because the customer may have left during the delay; the
        // camera must not open again then.
        if (m_left) return;
        m_livenessStep = headturn::none;
        openCurrentCamera();
        m_holder.clearData();
        m_holder.setLivenessMessage(guidance::lookIntoFrame);
        // clearData() has just set the state to stopped, in which both pipeline callbacks return
        // at once. This lets face outcomes through again.
        setState(State::waitingForFace);
        m_recordTimer.stop();
        // Both timers are started from their current value, so what a finished or broken-off
        // attempt left must be put back to full here.
        m_recordTimer.reset(recordSeconds);
        m_countDown.reset(countdownFrom);
        emit timersChanged();
    });
}

void LivenessScreenController::onNewCameraSelected(const CameraDescription &camera)
{
    m_camera->open(camera);   // not waited for
}

void LivenessScreenController::_disposeCamera() { m_camera->release(); }

void LivenessScreenController::openAudio(const QString &path)
{
    if (!m_voice) return;
    m_voice->openAudio(path, state() == State::stopped || state() == State::unused);
}

void LivenessScreenController::onFaceLivenessCallback(bool, const QString &name, const QString &)
{
    // Once the throttled action below has set countingDown, later outcomes are dropped. A second
    // VALID then starts no new countdown, and losing the face does not stop the running one.
    if (m_left || state() != State::waitingForFace) return;
    const guidance::OutcomeCue cue = guidance::forOutcome(name);
    if (name == QLatin1String("VALID")) {
        m_holder.setLivenessMessage(cue.text);
        m_validThrottler.run([this] {
            setState(State::countingDown);
            startTimer_3_secondCountDown();
        });
    }
    // VALID comes through here too, so its intro sound plays like the sound of the other outcomes.
    openAudio(cue.sound);
    m_livenessThrottler.run([this, text = cue.text] { m_holder.setLivenessMessage(text); });
    QList<EventKeyValue> pairs;
    if (!cue.eventKey.isEmpty()) pairs.append({cue.eventKey, QString()});
    m_services.events->registerEvents(guidance::precheckFailEvent, pairs);
}

void LivenessScreenController::onFaceDetectionCallback(bool isValid, const QString &, double percent)
{
    if (m_left || state() != State::recording) return;
    const guidance::StepCue cue = guidance::forStep(m_livenessStep);   // the step before this reading
    // A changed step is therefore announced with the next reading. The first reading after
    // startTimer() still prompts for the centre, even if it moves the step on.
    m_livenessStep = headturn::nextStep(m_livenessStep, isValid, percent);
    openAudio(cue.sound);
    m_detectionThrottler.run([this, text = cue.text] { m_holder.setLivenessMessage(text); });
}

void LivenessScreenController::startTimer_3_secondCountDown()
{
    m_countDown.start(
        m_countDown.value(), [this] { emit timersChanged(); },
        [this] {
            // Must come before the call below, which returns at once in any state but
            // readyToRecord.
            setState(State::readyToRecord);
            // The returned task is dropped on purpose: a QCoro task starts running at once and
            // goes on without its handle.
            startVideoRecording();
        });
}

QCoro::Task<> LivenessScreenController::startVideoRecording()
{
    if (state() != State::readyToRecord) co_return;
    QPointer<LivenessScreenController> self(this);
    const RecordingStart start = co_await startFaceRecording(m_camera->sharedController());
    if (!self || m_left) co_return;   // a recording started for a screen that is gone ends with its camera
    if (start == RecordingStart::noCamera) m_services.toasts->showError(guidance::noCamera);
    if (start == RecordingStart::failed) m_services.toasts->showError(guidance::cannotRecord);
    if (start == RecordingStart::noCamera || start == RecordingStart::failed) {
        // back to the start, as after a failed upload's "Thử lại": the camera opens again and
        // the next accepted face counts down to a new attempt (the close control stays)
        _resetState();
        co_return;
    }
    // A result that is neither a start nor one of the two failures ends here without message,
    // event or reset.
    if (start != RecordingStart::started) co_return;
    // Only failed uploads are counted, so an attempt repeated after a camera failure is still
    // reported as a first start.
    if (m_errorCount > 0) {
        m_services.events->registerEventOnly(guidance::videoRetryEvent);
    } else {
        m_services.events->registerEventOnly(guidance::videoStartEvent);
        m_services.events->registerEventOnly(guidance::livenessStartEvent);
    }
    setState(State::recording);
    startTimer();
}

void LivenessScreenController::startTimer()
{
    // The head-turn guidance begins again at the centre with each recording, wherever the last one
    // ended.
    m_livenessStep = headturn::centre;
    m_recordTimer.start(m_recordTimer.value(), [this] { emit timersChanged(); }, [this] { finishRecording(); });
}

QCoro::Task<> LivenessScreenController::finishRecording()
{
    QPointer<LivenessScreenController> self(this);
    const std::optional<QString> videoFile = co_await stopFaceRecording(m_camera->sharedController());
    if (!self || m_left) {
        // The screen went away while the recording was being stopped. Nobody will upload this
        // file, so it is deleted here.
        if (videoFile) QFile::remove(*videoFile);
        co_return;
    }
    if (!videoFile) {
        // Keeps pipeline readings out while the dialog is open. This failure does not add to
        // m_errorCount.
        setState(State::stopped);
        _handleVideoError(guidance::defaultFailure);
        co_return;
    }
    co_await upload(*videoFile);
}

QCoro::Task<> LivenessScreenController::upload(QString videoFile)
{
    openAudio(guidance::uploadingSound);
    m_holder.setLivenessMessage(guidance::processingVideo);
    // In this state neither pipeline callback acts, so "processing" stays on the screen until the
    // reply is in.
    setState(State::uploading);
    QPointer<LivenessScreenController> self(this);
    // a copy: the uploader (a coroutine itself) must outlive the screen if the screen goes first
    const auto uploadVideo = m_services.uploadVideo;
    QCoro::Task<HttpReply> uploading = uploadVideo(videoFile);
    const HttpReply reply = co_await uploading;
    // Placed ahead of the check below so that the file is deleted even when the screen has gone.
    QFile::remove(videoFile);   // the face video is not kept once the service has answered
    if (!self || m_left) co_return;

    std::optional<CaptureLivenessResponseModel> model;
    try {
        model = CaptureLivenessResponseModel::fromBody(reply.bodyBytes);
    } catch (const std::exception &error) {
        // An unreadable body leaves the model empty, which the code below treats as a failure with
        // the default message.
        console(QStringLiteral("Liveness reply error ") + QString::fromUtf8(error.what()));
    }
    // an HTTP error is a failure whatever its body says
    if (model && reply.statusCode == 200 && model->status == QLatin1String("SUCCESS")) {
        m_services.events->registerEventOnly(guidance::videoEvent);
        // Set here for a customer who comes back later, because reopenAfterStepFour() only opens
        // the camera and sets no state.
        setState(State::waitingForFace);
        m_holder.setLivenessMessage(guidance::success);
        // Waited for, so that the move to the next screen begins only when the release has
        // finished.
        co_await m_camera->release();
        if (!self || m_left) co_return;
        m_services.navigation->pushNamedWithCallback([self] {
            if (self) self->reopenAfterStepFour();
        });
        co_return;
    }
    setState(State::stopped);
    ++m_errorCount;
    // Equality makes this dialog appear once, at the third failure; the fourth brings only the
    // usual alert. At the third both are opened, this one first and the skip or retry alert after
    // it.
    if (m_errorCount == tooManyFailures) showLivenessErrorDialog();
    // a reply that says "SUCCESS" under an HTTP error has no failure text of its own
    const bool readAsFailure = model && model->status != QLatin1String("SUCCESS");
    const QString message = readAsFailure ? model->message : QString();
    // For example, a 500 reply whose body says "SUCCESS" has an empty message here and shows the
    // default text.
    _handleVideoError(message.isEmpty() ? guidance::defaultFailure : message);
}

void LivenessScreenController::reopenAfterStepFour()
{
    if (!m_left) openCurrentCamera();
}

QCoro::Task<> LivenessScreenController::_handleVideoError(QString message)
{
    QPointer<LivenessScreenController> self(this);
    // (named lists: g++ 12 cannot take braced lists inside a co_await)
    const QStringList paragraphs{message};
    const QStringList buttons{guidance::skip, guidance::retry};
    // The answer is the button's index: 0 is skip and 1 is retry, so the order of the list above
    // must match the tests below. Any other answer leaves the screen stopped.
    const int chosen = co_await m_services.navigation->showAlert(guidance::dialogTitle, paragraphs, buttons);
    if (!self || m_left) co_return;
    if (chosen == 1) {
        _resetState();
    } else if (chosen == 0) {
        leaveScreen();
    }
}

void LivenessScreenController::leaveScreen()
{
    // Set before anything is torn down, so that callbacks and coroutines resumed by the steps
    // below see that the screen is finished.
    m_left = true;
    stopWork();
    _disposeCamera();
    // whatever is drawn over the screen (the too-many dialog) goes with it, so that the page
    // popped is this one and the routing history stays in step with the page stack
    Navigator &navigator = m_services.navigation->navigator();
    while (!navigator.entries().empty() && navigator.entries().back().kind == Route::Kind::overlay)
        if (!navigator.pop()) break;
    m_services.navigation->pop();
}

QCoro::Task<> LivenessScreenController::showLivenessErrorDialog()
{
    // the dialog may outlive the screen: what it needs afterwards is the module's navigation
    NavigatorHelper *navigation = m_services.navigation;
    QVariantMap properties;
    properties.insert(QStringLiteral("objectName"), QStringLiteral("alert_dialog_liveness"));
    properties.insert(QStringLiteral("title"), guidance::dialogTitle);
    properties.insert(QStringLiteral("paragraphs"), QStringList{guidance::tooManyAttempts});
    properties.insert(QStringLiteral("buttons"), QStringList{guidance::close});
    const QUrl dialog = RouteTable::screenUrl(QStringLiteral("AlertDialog.qml"));
    const QVariant chosen = co_await navigation->showOverlay(dialog, properties);
    // isValid() matters because toInt() of an invalid QVariant is also 0, and a dialog that went
    // away without a button would count as "close".
    if (chosen.isValid() && chosen.toInt() == 0) navigation->popUntil(livenessroutes::stepOne);
}

QCoro::Task<> LivenessScreenController::closeScreen()
{
    m_left = true;
    stopWork();
    QPointer<LivenessScreenController> self(this);
    co_await m_camera->release();
    // Only the object's life is checked, since m_left was set by this method itself.
    if (!self) co_return;
    const QString target = m_services.navigation->contains(livenessroutes::backCameraReview) ? livenessroutes::instruction
                                                                                        : livenessroutes::stepThree;
    // Navigator::popUntil() with a name that is not on the stack pops down to the first entry, so
    // a missing target is pushed instead.
    if (m_services.navigation->contains(target))
        m_services.navigation->popUntil(target);
    else
        m_services.navigation->pushNamed(target);
}

} // namespace ekyc
