#pragma once
#include <QCoro/QCoroTask>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "image/camera_image.h"
#include "utils/clock.h"

namespace ekyc {

class BuildSettings;
class PlatformInfo;

using ekyc_sdk::CameraDescription;
using ekyc_sdk::CameraImage;
using ekyc_sdk::CameraLensDirection;

// The camera service's own failure (listing, taking a picture, recording). Callers catch it and
// report it; any other exception passes on.
class CameraException : public std::runtime_error {
public:
    CameraException(QString code, QString description)
        : std::runtime_error((code + QStringLiteral(": ") + description).toStdString()),
          m_code(std::move(code)), m_description(std::move(description)) {}
    const QString &code() const { return m_code; }
    const QString &description() const { return m_description; }
    QString toString() const { return QStringLiteral("CameraException(%1, %2)").arg(m_code, m_description); }
private:
    QString m_code;
    QString m_description;
};

// Capture sizes a controller asks for. The sizes are the sensor's (landscape) frame sizes.
enum class ResolutionPreset { low, medium, high, veryHigh, ultraHigh, max };

// low 352x288, medium 720x480, high 1280x720, veryHigh 1920x1080, ultraHigh and max 3840x2160.
QSize resolutionPresetSize(ResolutionPreset preset);
QString resolutionPresetName(ResolutionPreset preset);

// What a controller reports about itself; listeners are told whenever it changes.
struct CameraValue {
    bool isInitialized = false;
    bool isRecordingVideo = false;
    bool isTakingPicture = false;
    bool isStreamingImages = false;
    std::optional<QSize> previewSize;   // landscape, as the sensor delivers it
    QString errorDescription;           // the last initialisation failure, if any

    // previewSize width ÷ height (1.78 for 1280x720); 1 while the size is unknown.
    double aspectRatio() const;
    bool operator==(const CameraValue &) const = default;
};

using FrameHandler = std::function<void(const CameraImage &)>;

// One opened camera. Created (not started) by CameraService::createController; every call comes
// from the UI thread and frames arrive on it. Screens hold controllers through shared pointers, so
// a release that is started and forgotten still runs to its end.
class CameraController : public QObject, public std::enable_shared_from_this<CameraController> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Camera controllers come from AppConfig.getCameraController")
    Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY valueChanged)
    Q_PROPERTY(bool isRecordingVideo READ isRecordingVideo NOTIFY valueChanged)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY valueChanged)
public:
    CameraController(CameraDescription description, ResolutionPreset preset, bool enableAudio);
    ~CameraController() override;

    const CameraDescription &description() const { return m_description; }
    ResolutionPreset resolutionPreset() const { return m_preset; }
    bool enableAudio() const { return m_enableAudio; }
    const CameraValue &value() const { return m_value; }
    bool isInitialized() const { return m_value.isInitialized; }
    bool isRecordingVideo() const { return m_value.isRecordingVideo; }
    double aspectRatio() const { return m_value.aspectRatio(); }

    // The listener is called after every change of value(); the id removes it again.
    int addListener(std::function<void()> listener);
    void removeListener(int id);

    virtual QCoro::Task<> prepareForVideoRecording() = 0;
    // Completes when the preview runs; throws CameraException when the camera cannot start.
    virtual QCoro::Task<> initialize() = 0;
    // Frames keep coming, on the UI thread, until stopImageStream or dispose (also while recording).
    virtual QCoro::Task<> startImageStream(FrameHandler onFrame) = 0;
    virtual QCoro::Task<> stopImageStream() = 0;
    // Path of a JPEG still carrying its EXIF orientation; throws CameraException.
    virtual QCoro::Task<QString> takePicture() = 0;
    // Completes once recording runs; throws CameraException.
    virtual QCoro::Task<> startVideoRecording() = 0;
    // Path of the video file, or none when no file came out of the recording.
    virtual QCoro::Task<std::optional<QString>> stopVideoRecording() = 0;
    // Frees the camera. Stops frames at once; completes when the camera is free.
    virtual QCoro::Task<> dispose() = 0;

    // The latest picture, upright, for the preview item (null before the first frame).
    virtual QImage previewImage() const = 0;

signals:
    void valueChanged();
    // The device's shutter key was pressed (a simulated camera's scene may press it): a capture
    // screen takes it as a tap on its capture control.
    void shutterPressed();
    void previewChanged();

protected:
    // Replaces the value; listeners and valueChanged follow when it changed.
    void setValue(const CameraValue &value);

private:
    CameraDescription m_description;
    ResolutionPreset m_preset;
    bool m_enableAudio;
    CameraValue m_value;
    std::map<int, std::function<void()>> m_listeners;
    int m_nextListenerId = 1;
};

// The device's cameras.
class CameraService {
public:
    virtual ~CameraService() = default;
    // Ordered descriptions; throws CameraException when the cameras cannot be listed.
    virtual QCoro::Task<QList<CameraDescription>> availableCameras() = 0;
    // A controller for one of the listed cameras; throws CameraException when there is no such
    // camera (the default: a service that lists cameras only).
    virtual std::shared_ptr<CameraController> createController(const CameraDescription &description,
                                                               ResolutionPreset preset, bool enableAudio);

    // The service the build settings choose: the simulated camera (on `clock`'s time) when their
    // "camera" section says "simulated", the device's cameras otherwise. Both behave as on `platform`.
    static std::shared_ptr<CameraService> fromSettings(const BuildSettings &settings, const PlatformInfo &platform,
                                                       ekyc_sdk::Clock &clock);

    // The module has ended: the stills and recordings its cameras wrote go now, with their folder,
    // even those of a controller that something still holds (a later capture makes a new folder).
    virtual void removeCaptures() {}
};

// A service that finds no camera (a machine without one).
class NoCameraService : public CameraService {
public:
    QCoro::Task<QList<CameraDescription>> availableCameras() override { co_return QList<CameraDescription>{}; }
};

} // namespace ekyc
