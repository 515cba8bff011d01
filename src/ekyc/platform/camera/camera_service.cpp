/*
 * Picks the camera service that the settings ask for, simulated or the device's own, and gives the
 * base class's answer to a controller request: a cameraNotFound exception naming the camera, for
 * services that do not override the method.
 */
#include "helpers/build_settings.h"
#include "platform/camera_service.h"
#include "platform/camera/qt_camera_service.h"
#include "platform/camera/simulated_camera_service.h"

namespace ekyc {

std::shared_ptr<CameraService> CameraService::fromSettings(const BuildSettings &settings, const PlatformInfo &platform,
                                                           Clock &clock)
{
    // Unless this reads as true, the device's cameras are used.
    const bool simulated = settings.section(QStringLiteral("camera")).value(QStringLiteral("simulated")).toBool();
    if (simulated) return SimulatedCameraService::fromSettings(settings, platform, clock);
    return std::make_shared<QtCameraService>(platform);
}

std::shared_ptr<CameraController> CameraService::createController(const CameraDescription &description, ResolutionPreset, bool)
{
    throw CameraException(QStringLiteral("cameraNotFound"), QStringLiteral("no camera named \"%1\"").arg(description.name));
}

} // namespace ekyc
