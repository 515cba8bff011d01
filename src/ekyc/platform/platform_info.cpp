#include "platform/platform_info.h"

#include "utils/sdk_platform.h"

namespace ekyc {
namespace {

Platform detected()
{
#if defined(Q_OS_IOS)
    return Platform::iOS;
#elif defined(Q_OS_ANDROID)
    return Platform::android;
#else
    return Platform::other;
#endif
}

Platform g_current = detected();

ekyc_sdk::SdkPlatform forAnalysis(Platform platform)
{
    switch (platform) {
    case Platform::iOS: return ekyc_sdk::SdkPlatform::iOS;
    case Platform::android: return ekyc_sdk::SdkPlatform::android;
    case Platform::other: break;
    }
    return ekyc_sdk::SdkPlatform::other;
}

} // namespace

Platform PlatformInfo::current() { return g_current; }

void PlatformInfo::setCurrent(Platform platform)
{
    g_current = platform;
    ekyc_sdk::SdkPlatformInfo::setCurrent(forAnalysis(platform));   // the analysis package follows the module
}

} // namespace ekyc
