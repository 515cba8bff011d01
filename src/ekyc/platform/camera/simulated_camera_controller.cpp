/*
 * Plays the pictures of a scene as if they came from a live camera. Initialising marks the camera
 * ready, delivers a first frame and starts a chain of clock ticks, each of which schedules the
 * next. A tick looks up the current shot, refreshes the preview when the picture changes, then
 * feeds the recorder and last the stream's handler. Signals and handlers may release or destroy
 * the controller, so the code checks a guard before it touches members again. Streaming, stills
 * and recording need a finished initialisation, and stopNow ends the chain for good.
 */
#include "platform/camera/simulated_camera_controller.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QPointer>
#include <coroutine>

#include "platform/platform_info.h"
#include "platform/camera/still_writer.h"
#include "platform/temporary_files.h"

namespace ekyc {
namespace {

// Waits on the camera's clock (a manual clock moves it without real waiting).
struct ClockDelay {
    // Held by reference, so the clock has to outlive the wait.
    Clock &clock;
    int milliseconds;
    // A delay of zero or less goes on at once, without a trip through the clock.
    bool await_ready() const noexcept { return milliseconds <= 0; }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        // The callback holds only the handle, so the waiting coroutine has to exist until the
        // clock fires.
        clock.schedule(milliseconds, [waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept {}
};

} // namespace

// The index is used unchecked and must name a camera of the scene. The base class is built before
// the members, so it can still read the stage that m_stage then takes over.
SimulatedCameraController::SimulatedCameraController(std::shared_ptr<SimulatedStage> stage, int cameraIndex, int opening,
                                                     ResolutionPreset preset, bool enableAudio)
    : CameraController(stage->scene.cameras[size_t(cameraIndex)].description, preset, enableAudio),
      m_stage(std::move(stage)), m_cameraIndex(cameraIndex), m_opening(opening)
{
}

SimulatedCameraController::~SimulatedCameraController()
{
    // Covers a controller destroyed without dispose; after a dispose the call changes nothing
    // more.
    stopNow();
}

// A sensor turned by 90 or 270 degrees swaps the sides: 1920 x 1080 becomes 1080 x 1920. At 0 or
// 180 the size stays.
QSize SimulatedCameraController::uprightSize() const
{
    const QSize sensor = resolutionPresetSize(resolutionPreset());
    return description().sensorOrientation % 180 == 0 ? sensor : sensor.transposed();
}

bool SimulatedCameraController::deliversSensorFrames() const
{
    return m_stage->platform.current() == Platform::android;
}

bool SimulatedCameraController::mirrorsPreview() const
{
    // The preview of a front camera shows the customer as in a mirror; the frame stream and the
    // recording never are (both phones hand those over as the lens sees them), and the face
    // screens' head-turn sign counts on it.
    return description().lensDirection == CameraLensDirection::front && !deliversSensorFrames();
}

// Has to match the frames deliverNextFrame makes, because the recorder is set up with this size.
QSize SimulatedCameraController::frameSize() const
{
    return deliversSensorFrames() ? resolutionPresetSize(resolutionPreset()) : uprightSize();
}

void SimulatedCameraController::ensureInitialized(const char *operation) const
{
    if (!value().isInitialized)
        throw CameraException(QStringLiteral("Uninitialized CameraController"),
                              QStringLiteral("%1() was called on an uninitialized CameraController.").arg(QLatin1String(operation)));
}

QCoro::Task<> SimulatedCameraController::prepareForVideoRecording()
{
    co_return;
}

QCoro::Task<> SimulatedCameraController::initialize()
{
    if (m_disposed) throw CameraException(QStringLiteral("Disposed CameraController"), QStringLiteral("initialize() was called on a released controller."));
    // The controller may be destroyed during the wait below, and this guard lives in the
    // coroutine, not in the controller.
    QPointer<SimulatedCameraController> guard(this);
    if (m_stage->scene.initializeDelayMs > 0)
        co_await ClockDelay{m_stage->clock, m_stage->scene.initializeDelayMs};
    // A release during the start-up ends it quietly, without an error for the caller.
    if (!guard || m_disposed) co_return;
    // Looked at after the delay, so a fault set while waiting still takes effect.
    if (m_stage->faults.initializeError) {
        CameraValue failed = value();
        failed.errorDescription = QStringLiteral("the camera could not be started");
        setValue(failed);
        throw CameraException(QStringLiteral("CameraAccessDenied"), QStringLiteral("the camera could not be started"));
    }
    CameraValue ready = value();
    ready.isInitialized = true;
    ready.previewSize = resolutionPresetSize(resolutionPreset());
    ready.errorDescription.clear();
    setValue(ready);
    // Listeners to the value may have released the controller.
    if (!guard || m_disposed) co_return;
    deliverNextFrame();   // the preview runs when initialise completes
    // The first frame is out already; later ticks are counted from this moment.
    m_nextFrameDueMs = double(m_stage->clock.nowMs());
    scheduleNextFrame();
}

void SimulatedCameraController::scheduleNextFrame()
{
    if (m_disposed) return;
    // A rate below 1 counts as 1, which keeps the division valid.
    const double interval = 1000.0 / std::max(1, camera().framesPerSecond);
    // A late tick is not made up for: frames that could not be shown in time are skipped.
    m_nextFrameDueMs = std::max(m_nextFrameDueMs + interval, double(m_stage->clock.nowMs()));
    // The due time keeps its fraction and only the wait is rounded, so errors don't add up: at 30
    // frames a second from 0, ticks fall at 33, 67 and 100 ms.
    const int wait = int(std::max<qint64>(0, std::llround(m_nextFrameDueMs) - m_stage->clock.nowMs()));
    // The handle is kept so that stopNow can cancel the pending tick.
    m_nextFrame = m_stage->clock.schedule(wait, [guard = QPointer<SimulatedCameraController>(this)] {
        if (!guard) return;
        guard->deliverNextFrame();   // the frame handler may release the controller
        if (guard) guard->scheduleNextFrame();
    });
}

QCoro::Task<> SimulatedCameraController::startImageStream(FrameHandler onFrame)
{
    ensureInitialized("startImageStream");
    // Replaces an earlier handler, so there is one receiver at a time. The ticks already run and
    // the next one uses it.
    m_onFrame = std::move(onFrame);
    CameraValue streaming = value();
    streaming.isStreamingImages = true;
    setValue(streaming);
    co_return;
}

QCoro::Task<> SimulatedCameraController::stopImageStream()
{
    // Only the handing on of frames stops; the ticks, the preview and a recording go on.
    m_onFrame = nullptr;
    CameraValue stopped = value();
    stopped.isStreamingImages = false;
    setValue(stopped);
    co_return;
}

void SimulatedCameraController::deliverNextFrame()
{
    if (!value().isInitialized || m_disposed) return;
    const qint64 now = m_stage->clock.nowMs();
    const QString shotName = m_stage->shotFor(m_cameraIndex, m_opening);
    // A new shot starts its sequence from the beginning, so its start time is taken at the tick
    // that first sees it.
    if (shotName != m_shot) {
        m_shot = shotName;
        m_shotStartMs = now;
    }
    const auto shot = m_stage->scene.shots.find(m_shot);
    // With no such shot the tick delivers nothing and the preview keeps its last picture, but the
    // ticks go on and pick up a later shot.
    if (shot == m_stage->scene.shots.end()) return;
    const QString &picture = shot->second.pictureAt(now - m_shotStartMs);
    const QSize upright = uprightSize();
    const int sensorTurn = deliversSensorFrames() ? description().sensorOrientation : 0;
    // Rendered pictures are cached by the stage; a frame costs a lookup and shared references
    // (the copy below shares the pixels and survives the cache's clean-ups).
    const ekyc_sdk::CameraImage frame = m_stage->frame(picture, upright, sensorTurn, camera().layout);

    QPointer<SimulatedCameraController> guard(this);
    // The preview is made and announced only when the picture changes, not on every tick. The name
    // is stored before the signal.
    if (picture != m_previewPicture) {
        m_previewPicture = picture;
        m_preview = m_stage->uprightPicture(picture, upright, mirrorsPreview());
        emit previewChanged();
        if (!guard) return;
    }
    // The recorder comes before the handler, which may release the controller. Times count from
    // the start of the recording.
    if (m_recorder) m_recorder->pushFrame(frame, now - m_recordingStartMs);
    if (m_onFrame) {
        auto handler = m_onFrame;   // the handler may stop the stream or release the controller
        handler(frame);
        if (!guard) return;
        // Reached only when a frame was handed on, so the shutter's delay doesn't run before
        // streaming starts.
        pressShutterWhenDue(now);
    }
}

void SimulatedCameraController::pressShutterWhenDue(qint64 now)
{
    const int after = m_stage->scene.shutterAfterMs;
    if (after <= 0 || m_shutterPressed) return;
    // Set once and kept when the stream stops and starts again. With a delay of 2000 and a first
    // frame at 500, the press comes with the first streamed frame at 2500 or later.
    if (m_streamStartMs < 0) m_streamStartMs = now;
    if (now - m_streamStartMs < after) return;
    // Set before the signal so that a slot leading back here can't press twice. The signal comes
    // last because a slot may release the controller.
    m_shutterPressed = true;
    emit shutterPressed();
}

QCoro::Task<QString> SimulatedCameraController::takePicture()
{
    ensureInitialized("takePicture");
    if (value().isTakingPicture)
        throw CameraException(QStringLiteral("captureAlreadyActive"), QStringLiteral("A picture is already being taken."));
    // This needs the controller to be owned by a shared pointer.
    auto self = shared_from_this();   // a release started meanwhile must not free the controller under us
    CameraValue busy = value();
    busy.isTakingPicture = true;
    setValue(busy);
    if (m_stage->scene.stillDelayMs > 0)
        co_await ClockDelay{m_stage->clock, m_stage->scene.stillDelayMs};
    // Read afresh, because the value may have changed during the wait; writing back the earlier
    // copy would undo that. The busy flag is cleared before the checks that throw, so a failed
    // still doesn't block the next one.
    CameraValue done = value();
    done.isTakingPicture = false;
    setValue(done);
    if (m_disposed) throw CameraException(QStringLiteral("Disposed CameraController"), QStringLiteral("the camera was released"));
    if (m_stage->faults.takePictureError)
        throw CameraException(QStringLiteral("takePictureFailed"), QStringLiteral("the still could not be captured"));

    // The shot is looked up after the delay, so the still shows what the camera sees then, not at
    // the press.
    const QString shot = m_stage->shotFor(m_cameraIndex, m_opening);
    const auto it = m_stage->scene.shots.find(shot);
    if (it == m_stage->scene.shots.end()) throw CameraException(QStringLiteral("takePictureFailed"), QStringLiteral("nothing to photograph"));
    const QImage upright = m_stage->uprightPicture(it->second.pictureAt(m_stage->clock.nowMs() - m_shotStartMs), uprightSize());
    // An orientation given by the scene's camera wins; otherwise it follows from the sensor's
    // orientation.
    const int orientation = camera().exifOrientation.value_or(exifOrientationForSensor(description().sensorOrientation));
    const QString path = m_stage->captures.newFilePath(QStringLiteral("CAP"), QStringLiteral("jpg"));
    if (path.isEmpty()) throw CameraException(QStringLiteral("takePictureFailed"), QStringLiteral("no folder for the still"));
    writeJpegWithOrientation(upright, orientation, path);
    co_return path;
}

QCoro::Task<> SimulatedCameraController::startVideoRecording()
{
    ensureInitialized("startVideoRecording");
    if (value().isRecordingVideo)
        throw CameraException(QStringLiteral("A video recording is already started."),
                              QStringLiteral("startVideoRecording was called when a recording is already started."));
    if (m_stage->faults.recordingError)
        throw CameraException(QStringLiteral("videoRecordingFailed"), QStringLiteral("the recording could not start"));
    VideoRecorder::Options options;
    options.path = m_stage->captures.newFilePath(QStringLiteral("REC"), QStringLiteral("mp4"));
    if (options.path.isEmpty())
        throw CameraException(QStringLiteral("videoRecordingFailed"), QStringLiteral("no folder for the recording"));
    options.width = frameSize().width();
    options.height = frameSize().height();
    options.layout = camera().layout;
    options.framesPerSecond = camera().framesPerSecond;
    // Sensor frames are stored as they come, together with the turn that sets them upright;
    // upright frames need none.
    options.rotateClockwise = deliversSensorFrames() ? description().sensorOrientation : 0;
    // If this throws, the recording flag has not been set and the controller can try again.
    m_recorder = std::make_unique<VideoRecorder>(options);   // throws CameraException
    m_recordingStartMs = m_stage->clock.nowMs();
    CameraValue recording = value();
    recording.isRecordingVideo = true;
    setValue(recording);
    co_return;
}

QCoro::Task<std::optional<QString>> SimulatedCameraController::stopVideoRecording()
{
    if (!m_recorder) co_return std::nullopt;
    auto self = shared_from_this();
    // Takes the recorder away from the controller: later ticks push no more frames into it, and a
    // release during the wait below no longer deletes its file.
    std::shared_ptr<VideoRecorder> recorder(m_recorder.release());
    CameraValue stopped = value();
    stopped.isRecordingVideo = false;
    setValue(stopped);
    if (m_stage->faults.recordingNoFile) {
        QFile::remove(recorder->path());
        co_return std::nullopt;
    }
    recorder->finish();
    // The recorder may be done as soon as finish returns; its signal would then be over and
    // waiting for it would never end.
    if (!recorder->isFinished()) co_await qCoro(recorder.get(), &VideoRecorder::finished);
    if (!recorder->succeeded()) co_return std::nullopt;
    // The path is returned all the same, so the caller gets a name with no file behind it.
    if (m_stage->faults.recordingUnreadable) QFile::remove(recorder->path());
    co_return recorder->path();
}

void SimulatedCameraController::stopNow()
{
    // Counts a controller once, although dispose and the destructor both come through here.
    if (!m_disposed) ++m_stage->releasedControllers;
    m_disposed = true;
    m_nextFrame.cancel();
    m_onFrame = nullptr;
    if (m_recorder) {
        // The path is copied first because the recorder is gone when the file is removed.
        const QString path = m_recorder->path();
        m_recorder.reset();
        QFile::remove(path);   // an unfinished recording is not a video
    }
}

QCoro::Task<> SimulatedCameraController::dispose()
{
    stopNow();
    // Starts from a fresh value, which drops the streaming and recording state, and carries over
    // only the preview size.
    CameraValue released;
    released.previewSize = value().previewSize;
    setValue(released);
    co_return;
}

} // namespace ekyc
