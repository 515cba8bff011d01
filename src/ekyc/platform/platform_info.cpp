/*
 * Keeps the module's platform and the analysis package's in step, and replaces unusable text
 * scales.
 */
#include "platform/platform_info.h"

#include "utils/sdk_platform.h"

#include <cmath>

namespace ekyc {
namespace {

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

Platform PlatformInfo::detected()
{
#if defined(Q_OS_IOS)
    return Platform::iOS;
#elif defined(Q_OS_ANDROID)
    return Platform::android;
#else
    return Platform::other;
#endif
}

void PlatformInfo::setCurrent(Platform platform)
{
    m_platform = platform;
    // The call is static, so the analysis package follows whichever PlatformInfo was constructed
    // or set last.
    ekyc_sdk::SdkPlatformInfo::setCurrent(forAnalysis(platform));
}

void PlatformInfo::setTextScale(double scale)
{
    // 4.0 itself is accepted; 0, NaN and 4.5 all become 1.0, not the nearest limit.
    m_textScale = std::isfinite(scale) && scale > 0.0 && scale <= kMaxTextScale ? scale : 1.0;
}

} // namespace ekyc
