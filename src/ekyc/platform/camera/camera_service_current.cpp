/*
 * Keeps the one camera service the process shares. current() makes it on first use from the shared
 * build settings, and setCurrent() replaces it; a service installed before the first current()
 * call means the default is not built.
 */
#include "helpers/build_settings.h"
#include "platform/camera_service.h"
#include "platform/camera/qt_camera_service.h"
#include "platform/camera/simulated_camera_service.h"

namespace ekyc {
namespace {

std::shared_ptr<CameraService> &installed()
{
    static std::shared_ptr<CameraService> service;
    return service;
}

} // namespace

CameraService &CameraService::current()
{
    auto &service = installed();
    if (!service) {
        const bool simulated = BuildSettings::shared().section(QStringLiteral("camera")).value(QStringLiteral("simulated")).toBool();
        if (simulated)
            service = SimulatedCameraService::fromSettings();
        else
            service = std::make_shared<QtCameraService>();
    }
    return *service;
}

std::shared_ptr<CameraController> CameraService::createController(const CameraDescription &description, ResolutionPreset, bool)
{
    throw CameraException(QStringLiteral("cameraNotFound"), QStringLiteral("no camera named \"%1\"").arg(description.name));
}

void CameraService::setCurrent(std::shared_ptr<CameraService> service)
{
    // A reference taken earlier from current() stays valid only while something else owns the old
    // service. Installing null makes the next current() build the default.
    installed() = std::move(service);
}

} // namespace ekyc
