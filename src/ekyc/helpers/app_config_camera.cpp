#include "helpers/app_config.h"
#include "platform/camera_service.h"
#include "platform/platform_info.h"

namespace ekyc {

std::shared_ptr<CameraController> AppConfig::getCameraController(const ekyc_sdk::CameraDescription &description) const
{
    const auto preset = PlatformInfo::isIOS() ? ResolutionPreset::veryHigh : ResolutionPreset::high;
    return CameraService::current().createController(description, preset, /*enableAudio=*/false);
}

std::shared_ptr<CameraController> AppConfig::getCameraControllerLiveness(const ekyc_sdk::CameraDescription &description) const
{
    return CameraService::current().createController(description, ResolutionPreset::high, /*enableAudio=*/false);
}

} // namespace ekyc
