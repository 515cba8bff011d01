/*
 * Picks the resolution preset for each kind of capture screen and has the camera service create
 * the controller. AppConfig keeps no reference to the result: each call asks the service again,
 * and the caller holds the returned shared_ptr.
 */
#include "helpers/app_config.h"
#include "platform/camera_service.h"
#include "platform/platform_info.h"

namespace ekyc {

std::shared_ptr<CameraController> AppConfig::getCameraController(const ekyc_sdk::CameraDescription &description) const
{
    const auto preset = m_platform.isIOS() ? ResolutionPreset::veryHigh : ResolutionPreset::high;
    return m_cameras.createController(description, preset, /*enableAudio=*/false);
}

std::shared_ptr<CameraController> AppConfig::getCameraControllerLiveness(const ekyc_sdk::CameraDescription &description) const
{
    return m_cameras.createController(description, ResolutionPreset::high, /*enableAudio=*/false);
}

} // namespace ekyc
