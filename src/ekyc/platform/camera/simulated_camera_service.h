#pragma once
#include <QHash>
#include <QImage>
#include <memory>

#include "platform/camera/camera_scene.h"
#include "platform/camera_service.h"
#include "helpers/clock.h"
#include "platform/platform_info.h"
#include "platform/temporary_files.h"

namespace ekyc {

class Navigator;

// What every simulated controller shares: the scene, the faults in force, the shot choices made at
// run time and the rendered pictures (each rendered once and then only shared).
class SimulatedStage {
public:
    SimulatedStage(CameraScene filmed, const PlatformInfo &onPlatform, Clock &time)
        : scene(std::move(filmed)), faults(scene.faults), platform(onPlatform), clock(time) {}

    // The shot a camera shows now: one pinned with showShot, else the current screen's (the one
    // set with setScreen, or else the route of the module's top page), else the one for this
    // opening of the camera, else the camera's own.
    QString shotFor(int cameraIndex, int opening) const;

    // The scene picture scaled to cover `size`, upright, and seen in a mirror when `mirrored`.
    QImage uprightPicture(const QString &picture, QSize size, bool mirrored = false);
    // The frame a sensor delivers of that picture: turned by `sensorTurn`, in `layout`.
    const ekyc_sdk::CameraImage &frame(const QString &picture, QSize uprightSize, int sensorTurn, FrameLayout layout,
                                       bool mirrored = false);

    CameraScene scene;
    CameraFaults faults;
    std::map<int, QString> pinnedShots;
    QString screen;                 // set by setScreen; "" follows the navigator
    std::map<int, int> openings;   // controllers opened so far, per camera
    int releasedControllers = 0;   // controllers released (or dropped) so far, all cameras
    const PlatformInfo &platform;  // Android delivers the sensor's frames, other platforms upright ones
    Clock &clock;                  // frame ticks, delays and the position in a shot's sequence
    const Navigator *navigator = nullptr;   // whose top page picks the screen's shot (followNavigator)

    QString shownRoute() const;
    // Where stills and recordings are written: a folder only this user can read, removed with
    // the service.
    TemporaryFiles captures{QStringLiteral("ekyc-camera")};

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
    // Films `scene` as cameras of `platform` would, on `clock`'s time.
    SimulatedCameraService(CameraScene scene, const PlatformInfo &platform, Clock &clock);
    // The scene named by the build settings' "camera" section ("scene": a file path); without one,
    // the built-in scene. A scene that cannot be read leaves a service whose listing fails with
    // that reason.
    static std::shared_ptr<SimulatedCameraService> fromSettings(const BuildSettings &settings,
                                                                const PlatformInfo &platform, Clock &clock);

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
    // The navigator whose top page is the screen showing (the module's); nullptr follows none.
    void followNavigator(const Navigator *navigator) { m_stage->navigator = navigator; }
    // The folder the stills and recordings go to (made on first use).
    QString captureFolder() const { return m_stage->captures.directory(); }
    void removeCaptures() override { m_stage->captures.remove(); }

private:
    std::shared_ptr<SimulatedStage> m_stage;
    QString m_loadError;
};

} // namespace ekyc
