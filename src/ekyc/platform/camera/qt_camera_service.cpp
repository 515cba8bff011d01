/*
 * Runs the device's cameras through Qt Multimedia and makes its signals awaitable. The service
 * lists devices and creates a controller by device id; the controller joins camera, video sink,
 * still capture and recorder into one session in initialize(), which has to succeed before stills
 * or recordings. Qt's callbacks all feed the settled signal, and waitFor() lets a coroutine pick
 * out the operation it started. Each video frame updates the preview first and then goes to the
 * stream handler, if one is set.
 */
#include "platform/camera/qt_camera_service.h"

#include <QCoro/QCoroSignal>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QPointer>
#include <QUrl>

#include "platform/platform_info.h"
#include "platform/camera/video_frame_mapping.h"

namespace ekyc {
namespace {

constexpr int startTimeoutMs = 10000;
constexpr int stillTimeoutMs = 10000;
constexpr int recordingTimeoutMs = 15000;

CameraLensDirection lensDirection(QCameraDevice::Position position)
{
    switch (position) {
    case QCameraDevice::FrontFace: return CameraLensDirection::front;
    case QCameraDevice::BackFace: return CameraLensDirection::back;
    // This includes devices whose position Qt leaves unspecified.
    default: return CameraLensDirection::external;
    }
}

// Qt 6.4 does not report the sensor's mounting; phones mount back sensors at 90 and front ones at 270.
int sensorOrientation(QCameraDevice::Position position, const PlatformInfo &platform)
{
    if (platform.current() == Platform::other) return 0;
    // A device of unspecified position gets the back camera's angle, although lensDirection()
    // reports it as external.
    return position == QCameraDevice::FrontFace ? 270 : 90;
}

} // namespace

// Scores each format by its difference in pixel count plus its difference in width; the count
// dominates and the width separates shapes of similar area. For a wanted 1280 x 720, 640 x 480
// scores 614400 + 640 and 1920 x 1080 scores 1152000 + 640, so the smaller wins. The first of
// equals is kept, and a device without formats gives a null format.
QCameraFormat closestCameraFormat(const QCameraDevice &device, QSize wanted)
{
    QCameraFormat best;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QCameraFormat &format : device.videoFormats()) {
        const QSize size = format.resolution();
        const qint64 distance = qAbs(qint64(size.width()) * size.height() - qint64(wanted.width()) * wanted.height())
                                + qAbs(size.width() - wanted.width());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = format;
        }
    }
    return best;
}

QCoro::Task<QList<CameraDescription>> QtCameraService::availableCameras()
{
    QList<CameraDescription> cameras;
    for (const QCameraDevice &device : QMediaDevices::videoInputs())
        cameras << CameraDescription{QString::fromUtf8(device.id()), lensDirection(device.position()),
                                     sensorOrientation(device.position(), m_platform)};
    co_return cameras;
}

std::shared_ptr<CameraController> QtCameraService::createController(const CameraDescription &description,
                                                                    ResolutionPreset preset, bool enableAudio)
{
    for (const QCameraDevice &device : QMediaDevices::videoInputs()) {
        // The description's name is the device id as availableCameras() wrote it, so both places
        // must convert it alike.
        if (QString::fromUtf8(device.id()) != description.name) continue;
        auto *controller = new QtCameraController(device, description, preset, enableAudio, m_captures);
        // Dropping the last reference stops the camera at once but leaves destruction to the event
        // loop, so the object outlives any of its own signal handlers still on the stack.
        return std::shared_ptr<CameraController>(controller, [](CameraController *c) {
            static_cast<QtCameraController *>(c)->stopNow();
            c->deleteLater();
        });
    }
    throw CameraException(QStringLiteral("cameraNotFound"), QStringLiteral("no camera \"%1\"").arg(description.name));
}

QtCameraController::QtCameraController(const QCameraDevice &device, const CameraDescription &description,
                                       ResolutionPreset preset, bool enableAudio, std::shared_ptr<TemporaryFiles> captures)
    : CameraController(description, preset, enableAudio), m_device(device), m_captures(std::move(captures))
{
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &QtCameraController::onVideoFrame);
    // The detail of a settled still is its file path on success and the error text on failure.
    connect(&m_imageCapture, &QImageCapture::imageSaved, this,
            [this](int, const QString &fileName) { emit settled(stillSaved, true, fileName); });
    connect(&m_imageCapture, &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString &error) { emit settled(stillSaved, false, error); });
    connect(&m_recorder, &QMediaRecorder::recorderStateChanged, this, [this](QMediaRecorder::RecorderState state) {
        if (state == QMediaRecorder::RecordingState) emit settled(recordingRunning, true, {});
        if (state == QMediaRecorder::StoppedState)
            emit settled(recordingStopped, true, m_recorder.actualLocation().toLocalFile());
    });
    // A recorder error does not say which step it hit, so both recording operations settle as
    // failed; a waiter skips the one it did not ask for.
    connect(&m_recorder, &QMediaRecorder::errorOccurred, this, [this](QMediaRecorder::Error, const QString &error) {
        emit settled(recordingRunning, false, error);
        emit settled(recordingStopped, false, error);
    });
}

QtCameraController::~QtCameraController()
{
    stopNow();
}


// Waits for settled signals until one carries the wanted operation, passing over the others; the
// timeout starts anew with each wait. Signals are not remembered, so one emitted before the wait
// begins is missed. That is why starting the camera and starting or stopping a recording check the
// current state first.
QCoro::Task<std::pair<bool, QString>> QtCameraController::waitFor(int operation, int timeoutMs)
{
    QPointer<QtCameraController> guard(this);
    while (true) {
        auto result = co_await qCoro(this, &QtCameraController::settled, std::chrono::milliseconds(timeoutMs));
        // The controller may have been destroyed while suspended, so this check comes before
        // another round uses it.
        if (!guard) co_return std::pair{false, QStringLiteral("the camera was released")};
        if (!result) co_return std::pair{false, QStringLiteral("the camera did not answer in time")};
        const auto &[op, ok, detail] = *result;
        if (op == operation) co_return std::pair{ok, detail};
    }
}

QCoro::Task<> QtCameraController::prepareForVideoRecording()
{
    // Nothing is prepared ahead: startVideoRecording() sets up the recorder itself.
    co_return;
}

QCoro::Task<> QtCameraController::initialize()
{
    m_camera = std::make_unique<QCamera>(m_device);
    const QCameraFormat format = closestCameraFormat(m_device, resolutionPresetSize(resolutionPreset()));
    // Without a listed format the camera keeps its own choice, and the preset's size is reported
    // as the preview size below.
    if (!format.isNull()) m_camera->setCameraFormat(format);
    connect(m_camera.get(), &QCamera::activeChanged, this, [this](bool active) { if (active) emit settled(started, true, {}); });
    connect(m_camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString &error) { emit settled(started, false, error); });
    m_session.setCamera(m_camera.get());
    m_session.setVideoSink(&m_sink);
    m_session.setImageCapture(&m_imageCapture);
    m_session.setRecorder(&m_recorder);
    m_camera->start();
    // If start() made the camera active at once, its signal has already passed and waiting would
    // end in a timeout.
    if (!m_camera->isActive()) {
        const auto [ok, error] = co_await waitFor(started, startTimeoutMs);
        if (!ok) throw CameraException(QStringLiteral("CameraAccessDenied"), error);
    }
    CameraValue ready = value();
    ready.isInitialized = true;
    ready.previewSize = format.isNull() ? resolutionPresetSize(resolutionPreset()) : format.resolution();
    setValue(ready);
}

QCoro::Task<> QtCameraController::startImageStream(FrameHandler onFrame)
{
    m_onFrame = std::move(onFrame);
    CameraValue streaming = value();
    streaming.isStreamingImages = true;
    setValue(streaming);
    co_return;
}

QCoro::Task<> QtCameraController::stopImageStream()
{
    m_onFrame = nullptr;
    CameraValue stopped = value();
    stopped.isStreamingImages = false;
    setValue(stopped);
    co_return;
}

void QtCameraController::onVideoFrame(const QVideoFrame &frame)
{
    // Frames can still arrive after stopNow(), and they must not reach the preview or the handler.
    if (m_disposed) return;
    QImage picture = frame.toImage();
    if (frame.rotationAngle() != QVideoFrame::Rotation0)
        picture = picture.transformed(QTransform().rotate(int(frame.rotationAngle())));
    m_preview = picture;
    QPointer<QtCameraController> guard(this);
    emit previewChanged();
    // A slot of previewChanged may have destroyed the controller, so the guard is tested before
    // any member is read.
    if (!guard || !m_onFrame) return;
    if (const auto image = cameraImageFromVideoFrame(frame)) {
        // The copy keeps the function alive while it runs, even if it calls stopImageStream(),
        // which clears m_onFrame.
        auto handler = m_onFrame;
        handler(*image);
    }
}

QCoro::Task<QString> QtCameraController::takePicture()
{
    if (!value().isInitialized) throw CameraException(QStringLiteral("Uninitialized CameraController"), QStringLiteral("takePicture()"));
    const QString path = m_captures->newFilePath(QStringLiteral("CAP"), QStringLiteral("jpg"));
    if (path.isEmpty()) throw CameraException(QStringLiteral("takePictureFailed"), QStringLiteral("no folder for the still"));
    // Keeps the controller alive across the wait, even if the caller drops its last reference, so
    // the members used afterwards still exist.
    auto self = shared_from_this();
    CameraValue busy = value();
    busy.isTakingPicture = true;
    setValue(busy);
    m_imageCapture.captureToFile(path);
    const auto [ok, detail] = co_await waitFor(stillSaved, stillTimeoutMs);
    // The value is read again because it may have changed during the wait. The busy flag is
    // cleared before the error is thrown, so a failed still does not leave it set.
    CameraValue done = value();
    done.isTakingPicture = false;
    setValue(done);
    if (!ok) throw CameraException(QStringLiteral("takePictureFailed"), detail);
    co_return detail;
}

QCoro::Task<> QtCameraController::startVideoRecording()
{
    if (!value().isInitialized) throw CameraException(QStringLiteral("Uninitialized CameraController"), QStringLiteral("startVideoRecording()"));
    if (value().isRecordingVideo) throw CameraException(QStringLiteral("A video recording is already started."), QString());
    auto self = shared_from_this();
    QMediaFormat format(QMediaFormat::MPEG4);
    format.setVideoCodec(QMediaFormat::VideoCodec::H264);
    format.setAudioCodec(enableAudio() ? QMediaFormat::AudioCodec::AAC : QMediaFormat::AudioCodec::Unspecified);
    m_recorder.setMediaFormat(format);
    const QString path = m_captures->newFilePath(QStringLiteral("REC"), QStringLiteral("mp4"));
    if (path.isEmpty()) throw CameraException(QStringLiteral("videoRecordingFailed"), QStringLiteral("no folder for the recording"));
    m_recorder.setOutputLocation(QUrl::fromLocalFile(path));
    m_recorder.record();
    // As in initialize(), waiting is right only if the recorder is not already running.
    if (m_recorder.recorderState() != QMediaRecorder::RecordingState) {
        const auto [ok, error] = co_await waitFor(recordingRunning, recordingTimeoutMs);
        if (!ok) throw CameraException(QStringLiteral("videoRecordingFailed"), error);
    }
    CameraValue recording = value();
    recording.isRecordingVideo = true;
    setValue(recording);
}

QCoro::Task<std::optional<QString>> QtCameraController::stopVideoRecording()
{
    // Stopping without a running recording is no error; it gives no file.
    if (!value().isRecordingVideo) co_return std::nullopt;
    auto self = shared_from_this();
    m_recorder.stop();
    // This result stands when stop() took effect at once; otherwise the wait replaces it.
    std::pair<bool, QString> result{true, m_recorder.actualLocation().toLocalFile()};
    if (m_recorder.recorderState() != QMediaRecorder::StoppedState) result = co_await waitFor(recordingStopped, recordingTimeoutMs);
    CameraValue stopped = value();
    stopped.isRecordingVideo = false;
    setValue(stopped);
    // A recorder error, a timeout and an empty location all end as "no file", without an
    // exception.
    if (!result.first || result.second.isEmpty()) co_return std::nullopt;
    co_return result.second;
}

// Can be called repeatedly and before initialize(), when m_camera is still null. The flag is set
// first, so frames delivered while stopping are dropped.
void QtCameraController::stopNow()
{
    m_disposed = true;
    m_onFrame = nullptr;
    if (m_recorder.recorderState() != QMediaRecorder::StoppedState) m_recorder.stop();
    if (m_camera) m_camera->stop();
}

QCoro::Task<> QtCameraController::dispose()
{
    stopNow();
    // The session lets go of the camera before the camera is destroyed.
    m_session.setCamera(nullptr);
    m_camera.reset();
    // Starting from a fresh value resets all state except the preview size, which is carried over.
    CameraValue released;
    released.previewSize = value().previewSize;
    setValue(released);
    co_return;
}

} // namespace ekyc
