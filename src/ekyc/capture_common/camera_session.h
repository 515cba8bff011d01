#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

#include "platform/screen_camera.h"

namespace ekyc {

// The camera of one ID capture screen: opened when the screen is shown, released when it closes,
// when the customer leaves and when the app goes to the background (and opened again when it
// returns). It keeps the latest frame of the frame stream and says, in the customer's words, why
// there is no picture when the camera could not start.
class CameraSession : public ScreenCamera {
    Q_OBJECT
public:
    static inline const QString noCameraMessage = QStringLiteral("Không tìm thấy camera trên thiết bị");
    static inline const QString cameraFailedMessage = QStringLiteral("Không mở được camera, vui lòng thử lại");

    CameraSession(QList<CameraDescription> cameras, ControllerFactory makeController, QObject *parent = nullptr);
    ~CameraSession() override;   // releases the camera

    const QList<CameraDescription> &cameras() const { return m_cameras; }
    int cameraIndex() const { return m_cameraIndex; }
    std::optional<CameraDescription> currentCamera() const;
    // The latest frame of the stream; none before the first one (`changed` tells when it comes).
    const std::optional<CameraImage> &latestFrame() const { return m_latestFrame; }
    // Why the preview stays black ("" while the camera works or is opening).
    const QString &failure() const { return m_failure; }
    bool canSwitchCamera() const { return m_cameras.size() >= 2; }

    // When the screen is first shown: opens the camera in use.
    void open();
    // Releases any controller (and waits for it), then opens `camera`. Ignored while an opening
    // is under way.
    QCoro::Task<> onNewCameraSelected(CameraDescription camera);
    // Forgets the controller and starts its release (not awaited). An opening under way gives up
    // its controller when it resumes.
    void disposeCamera();
    // The other camera (0 and 1 alternate); none when the device has fewer than two cameras or an
    // opening is under way, and then nothing changes.
    std::optional<CameraDescription> switchCamera();

signals:
    // The camera's shutter key: the screen takes a picture.
    void shutterPressed();

protected:
    bool holdsCamera() const override { return m_wanted; }
    void pause() override { disposeCamera(); }
    void resume() override { open(); }

private:
    void setFailure(const QString &failure);
    void startStream(const std::shared_ptr<CameraController> &controller);

    QList<CameraDescription> m_cameras;
    int m_cameraIndex = 0;
    bool m_wanted = false;           // the screen wants a camera (shown, not paused, not left)
    int m_generation = 0;            // moves on at every release: a stale opening gives up
    std::optional<CameraImage> m_latestFrame;
    QString m_failure;
};

} // namespace ekyc
