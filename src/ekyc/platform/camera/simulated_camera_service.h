#pragma once
#include <QHash>
#include <QImage>
#include <memory>

#include "camera_scene.h"
#include "camera_service.h"

namespace ekyc {

// What every simulated controller shares: the scene, the faults in force, the shot choices made at
// run time and the rendered pictures (each rendered once and then only shared).
class SimulatedStage {
public:
    explicit SimulatedStage(CameraScene scene) : scene(std::move(scene)), faults(this->scene.faults) {}

    // The shot a camera shows now: one pinned with showShot, else the current screen's (the one
    // set with setScreen, or else the route of the module's top page), else the one for this
    // opening of the camera, else the camera's own.
    QString shotFor(int cameraIndex, int opening) const;

    // The scene picture scaled to cover `size`, upright.
    QImage uprightPicture(const QString &picture, QSize size);
    // The frame a sensor delivers of that picture: turned by `sensorTurn`, in `layout`.
    const ekyc_sdk::CameraImage &frame(const QString &picture, QSize uprightSize, int sensorTurn, FrameLayout layout);

    CameraScene scene;
    CameraFaults faults;
    std::map<int, QString> pinnedShots;
    QString screen;                 // set by setScreen; "" follows the navigator
    std::map<int, int> openings;   // controllers opened so far, per camera
    int releasedControllers = 0;   // controllers released (or dropped) so far, all cameras

private:
    QImage loadPicture(const QString &picture);
    QHash<QString, QImage> m_sources;
    QHash<QString, QImage> m_upright;
    QHash<QString, ekyc_sdk::CameraImage> m_frames;
};

// Cameras that film a scene file instead of the world. The demo and every test use it; frames,
// stills and videos behave like a phone's (see SimulatedCameraController).
class SimulatedCameraService : public CameraService {
public:
    explicit SimulatedCameraService(CameraScene scene);
    // The scene named by the build settings' "camera" section ("scene": a file path); without one,
    // the built-in scene. A scene that cannot be read leaves a service whose listing fails with
    // that reason.
    static std::shared_ptr<SimulatedCameraService> fromSettings();
    // The service in use, when the module's current camera service is simulated.
    static SimulatedCameraService *active();

    QCoro::Task<QList<CameraDescription>> availableCameras() override;
    std::shared_ptr<CameraController> createController(const CameraDescription &description,
                                                       ResolutionPreset preset, bool enableAudio) override;

    const CameraScene &scene() const { return m_stage->scene; }
    const CameraFaults &faults() const { return m_stage->faults; }
    void setFaults(const CameraFaults &faults) { m_stage->faults = faults; }
    // Makes the camera at `cameraIndex` show `shot` until clearShot (false: no such shot).
    bool showShot(int cameraIndex, const QString &shot);
    void clearShot(int cameraIndex);
    // Fixes the screen (route name) the scene's "screens" choices follow; "" follows the module's
    // navigator again.
    void setScreen(const QString &route) { m_stage->screen = route; }
    // Controllers made and not yet released: what a screen still holds of the cameras.
    int openControllers() const;

private:
    std::shared_ptr<SimulatedStage> m_stage;
    QString m_loadError;
};

} // namespace ekyc
