#pragma once
#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaRecorder>
#include <QVideoSink>
#include <memory>

#include "platform/camera_service.h"
#include "platform/platform_info.h"
#include "platform/temporary_files.h"

namespace ekyc {

// The device's cameras through Qt Multimedia.
class QtCameraService : public CameraService {
public:
    explicit QtCameraService(const PlatformInfo &platform) : m_platform(platform) {}
    QCoro::Task<QList<CameraDescription>> availableCameras() override;
    std::shared_ptr<CameraController> createController(const CameraDescription &description,
                                                       ResolutionPreset preset, bool enableAudio) override;
    void removeCaptures() override { m_captures->remove(); }

private:
    const PlatformInfo &m_platform;
    // Where stills and recordings are written: a folder only this user can read (ID stills and
    // face videos are personal data), removed with the last of the service and its controllers.
    std::shared_ptr<TemporaryFiles> m_captures = std::make_shared<TemporaryFiles>(QStringLiteral("ekyc-camera"));
};

// One device camera: QCamera in a QMediaCaptureSession with a QVideoSink for the preview and the
// frame stream, QImageCapture for stills and QMediaRecorder for video (audio off unless asked).
class QtCameraController : public CameraController {
    Q_OBJECT
public:
    QtCameraController(const QCameraDevice &device, const CameraDescription &description,
                       ResolutionPreset preset, bool enableAudio, std::shared_ptr<TemporaryFiles> captures);
    ~QtCameraController() override;

    QCoro::Task<> prepareForVideoRecording() override;
    QCoro::Task<> initialize() override;
    QCoro::Task<> startImageStream(FrameHandler onFrame) override;
    QCoro::Task<> stopImageStream() override;
    QCoro::Task<QString> takePicture() override;
    QCoro::Task<> startVideoRecording() override;
    QCoro::Task<std::optional<QString>> stopVideoRecording() override;
    QCoro::Task<> dispose() override;
    QImage previewImage() const override { return m_preview; }

    void stopNow();

signals:
    // Internal: one pending operation (started, still, recording) has settled.
    void settled(int operation, bool ok, const QString &detail);

private:
    enum Operation { started = 1, stillSaved, recordingRunning, recordingStopped };
    void onVideoFrame(const QVideoFrame &frame);
    QCoro::Task<std::pair<bool, QString>> waitFor(int operation, int timeoutMs);

    QCameraDevice m_device;
    std::shared_ptr<TemporaryFiles> m_captures;
    std::unique_ptr<QCamera> m_camera;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    QImageCapture m_imageCapture;
    QMediaRecorder m_recorder;
    FrameHandler m_onFrame;
    QImage m_preview;
    bool m_disposed = false;
};

// The camera format of `device` closest in size to `wanted` (landscape), for the presets.
QCameraFormat closestCameraFormat(const QCameraDevice &device, QSize wanted);

} // namespace ekyc
