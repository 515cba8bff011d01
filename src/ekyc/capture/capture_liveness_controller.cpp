#include "capture/capture_liveness_controller.h"

#include <QFile>
#include <QPointer>

#include "apis/api_znt_helper.h"
#include "capture/capture_host_data.h"
#include "capture/capture_liveness_guidance.h"
#include "capture/capture_liveness_notifier.h"
#include "capture/capture_routes.h"
#include "capture/close_capture.h"
#include "capture_common/jpeg_file.h"
#include "context/module_context.h"
#include "context/state_container.h"
#include "face_capture/face_recording.h"
#include "face_capture/face_screen_config.h"
#include "face_capture/head_turn.h"
#include "helpers/app_config.h"
#include "helpers/console.h"
#include "apis/reply_console.h"
#include "helpers/event_helper.h"
#include "helpers/i18n_helper.h"
#include "helpers/toast_helper.h"
#include "liveness/liveness_guidance.h"
#include "navigation/navigator_helper.h"
#include "platform/module_view_close.h"
#include "platform/platform_info.h"
#include "platform/temporary_files.h"

namespace ekyc {

using State = CaptureLivenessNotifier::CaptureState;

CaptureLivenessController::CaptureLivenessController(QObject *parent)
    : CaptureLivenessController(ModuleContext::requireCurrent(), realFacePipeline(ModuleContext::requireCurrent().clock()),
                                parent)
{
}

CaptureLivenessController::CaptureLivenessController(ModuleContext &context, FacePipelineFactory makePipeline,
                                                     QObject *parent)
    : FaceScreenController(context.clock(), context.cameras(),
                           [config = &context.config()](const CameraDescription &camera) {
                               return config->getCameraControllerLiveness(camera);
                           },
                           parent),
      m_context(context), m_holder(context.holders().get<CaptureLivenessNotifier>()), m_makePipeline(std::move(makePipeline))
{
}

CaptureLivenessController::~CaptureLivenessController() { shutDown(); }

int CaptureLivenessController::state() const { return m_holder.captureButtonState(); }
void CaptureLivenessController::setState(int value) { m_holder.setSaptureButtonState(value); }
QString CaptureLivenessController::text(const QString &key) const
{
    return key.isEmpty() ? QString() : m_context.i18n().getString(key);
}

void CaptureLivenessController::onShown()
{
    if (m_shown) return;
    m_shown = true;
    if (m_makePipeline) {
        m_sdkConfig = faceScreenSdkConfig(m_screenSize, m_cameras.value(m_cameraIndex), initialHeadTurnCamera(m_cameras),
                                          faceDetectorProcessing(m_context.settings()));
        const QPointer<CaptureLivenessController> self(this);
        m_faceValidation = m_makePipeline(
            m_sdkConfig,
            [self](const ekyc_sdk::Detections &, const ekyc_sdk::RgbaImage &window, bool isValid, const QString &,
                   const QString &, double percent) {
                if (self) self->onFaceDetectionCallback(isValid, percent, window);
            },
            [self](bool isValid, const QString &name, const QString &) {
                if (self) self->onFaceLivenessCallback(isValid, name);
            });
    }
    m_pendingReset = m_context.clock().schedule(resetDelayMs, [this] { _resetState(); });
}

void CaptureLivenessController::_resetState()
{
    m_pendingReset = m_context.clock().schedule(resetDelayMs, [this] {
        if (m_left) return;
        m_livenessStep = headturn::none;
        openCurrentCamera();
        m_holder.clearData();
        m_holder.setLivenessMessage(text(QStringLiteral("capture_liveness_put_face_into_frame")));
        setState(State::waiting);
        m_recordTimer.stop();
        m_recordTimer.reset(recordSeconds);
        emit timersChanged();
    });
}

void CaptureLivenessController::openCamera(const CameraDescription &camera)
{
    m_camera->open(camera, false);   // video preparation not waited for
}

void CaptureLivenessController::onFaceLivenessCallback(bool, const QString &name)
{
    if (m_left || (state() != State::waiting && state() != State::canRecord)) return;
    // a reading of a frame from before the camera opened again: nothing to record with yet
    if (!isCameraInitialized()) return;
    const int next = name == QLatin1String("VALID") ? State::canRecord : State::waiting;
    m_validThrottler.run([this, next] {
        if (state() == State::waiting || state() == State::canRecord) setState(next);
    });
    m_livenessThrottler.run([this, message = text(captureliveness::outcomeKey(name))] {
        if (state() == State::waiting || state() == State::canRecord) m_holder.setLivenessMessage(message);
    });
}

void CaptureLivenessController::onFaceDetectionCallback(bool isValid, double percent, const QImage &window)
{
    if (m_left || state() != State::recording) return;
    const QString message = text(captureliveness::stepKey(m_livenessStep));   // the step before this reading
    // a valid face, looking ahead: the still handed over beside the video
    if (isValid && m_livenessStep < headturn::holdStill && percent >= -50 && percent <= 50 && !window.isNull())
        m_holder.setCaptureLivenessImage(window);
    m_livenessStep = headturn::nextStep(m_livenessStep, isValid, percent);
    m_detectionThrottler.run([this, message] { m_holder.setLivenessMessage(message); });
}

QCoro::Task<> CaptureLivenessController::startVideoRecording()
{
    if (state() != State::canRecord) co_return;
    const QPointer<CaptureLivenessController> self(this);
    const RecordingStart start = co_await startFaceRecording(m_camera->sharedController());
    if (!self || m_left) co_return;
    if (start == RecordingStart::noCamera) m_context.toasts().showError(livenessguidance::noCamera);
    if (start == RecordingStart::failed) m_context.toasts().showError(livenessguidance::cannotRecord);
    if (start != RecordingStart::started) co_return;
    m_holder.forgetHandedOverVideo();   // a new capture: the host has had the last one
    m_context.events().registerEventOnly(livenessguidance::videoStartEvent);
    m_context.events().registerEventOnly(livenessguidance::livenessStartEvent);
    m_holder.setIsCapturedLivenessImage();
    setState(State::recording);
    m_livenessStep = headturn::centre;
    m_recordTimer.start(m_recordTimer.value(), [this] { emit timersChanged(); }, [this] { finishRecording(); });
}

QCoro::Task<> CaptureLivenessController::finishRecording()
{
    const QPointer<CaptureLivenessController> self(this);
    const std::optional<QString> videoFile = co_await stopFaceRecording(m_camera->sharedController());
    if (!self || m_left) {
        if (videoFile) QFile::remove(*videoFile);
        co_return;
    }
    if (!videoFile) {
        // nothing to hand over: the customer records again
        m_context.toasts().showError(livenessguidance::cannotRecord);
        _resetState();
        co_return;
    }
    co_await uploadAndHandOver(*videoFile);
}

QCoro::Task<QString> CaptureLivenessController::writeFacePicture(ModuleContext &context, QImage face)
{
    if (face.isNull()) co_return QString();
    const QString still = context.temporaryFiles().filePath(QStringLiteral("liveness.jpg"));
    try {
        co_await writeJpegFileOffThread(face, still);
        if (context.platform().current() != Platform::android) co_return still;
        // Android's picture is kept turned half a turn, read back from the file as written
        const QString baked = context.temporaryFiles().filePath(QStringLiteral("liveness_baked.jpg"));
        const QImage written(still);
        if (written.isNull()) throw std::runtime_error("the face picture cannot be read back");
        co_await writeJpegFileOffThread(written.transformed(QTransform().rotate(180)), baked);
        co_return baked;
    } catch (const std::exception &error) {
        console(QStringLiteral("The face picture was not written: ") + QString::fromUtf8(error.what()));
    }
    co_return QString();
}

QCoro::Task<> CaptureLivenessController::uploadAndHandOver(QString videoFile)
{
    m_holder.setLivenessMessage(text(QStringLiteral("processing_video")));
    setState(State::uploading);
    const QPointer<CaptureLivenessController> self(this);
    ModuleContext &context = m_context;   // the screen may be gone from here on
    CaptureLivenessNotifier &holder = m_holder;
    const HttpReply reply = co_await ApiZNTHelper(context).uploadVideo(captureliveness::uploadPath(context), videoFile);
    // The service has processed the video (it may have registered the face): the host is told,
    // also when the customer has left the screen meanwhile.
    const QString image = co_await writeFacePicture(context, holder.captureLivenessImage());

    QByteArray hostData;
    try {
        hostData = capturehostdata::afterLiveness(videoFile, image, reply.bodyBytes);
    } catch (const std::exception &error) {
        // nothing the host could read: it is told of a failure instead
        console(QStringLiteral("Liveness reply error ") + QString::fromUtf8(error.what()));
        hostData = capturehostdata::afterLiveness(videoFile, image, ApiZNTHelper::failureBody);
    }
    console(QStringLiteral("===> Response JSON String"));
    printReply(context, QString(), hostData);   // its shape: the replies in it name the customer
    // the host reads the video from the path it is given: kept until the next recording or the module's end
    holder.keepHandedOverVideo(videoFile);
    const bool onScreen = self && !m_left;
    // Handed over: the screen comes back to a live start whatever the host answers, however late
    // (or never); "true" then leaves the capture.
    if (onScreen) {
        // the camera goes first, so that no reading of the old session offers the record control
        // before the reset has opened it again
        m_camera->release();
        holder.clearData();
        _resetState();
    }
    const CaptureAnswer answer = co_await closeCapture(context, hostData);
    if (!onScreen || !self || m_left) co_return;
    if (answer == CaptureAnswer::close) {
        m_left = true;
        stopWork();
        m_camera->release();
        context.navigation().pushReplacementNamed(captureroutes::splash);
    }
}

void CaptureLivenessController::onWillPop()
{
    console(QStringLiteral("ON WILL POP"));
    onBackPressed();
}

QCoro::Task<> CaptureLivenessController::onBackPressed()
{
    m_left = true;
    stopWork();
    m_camera->release();   // not waited for
    m_holder.clearData();
    ModuleContext &context = m_context;   // the screen may be gone once the host has answered
    co_await closeModuleView(context);
    context.navigation().pushReplacementNamed(captureroutes::splash);
}

QCoro::Task<> CaptureLivenessController::closeScreen()
{
    m_left = true;
    stopWork();
    const QPointer<CaptureLivenessController> self(this);
    co_await m_camera->release();
    if (self) co_await onBackPressed();
}

} // namespace ekyc
