#include "sdk_platform.h"

#include <atomic>

namespace ekyc_sdk {

namespace {
// Read from the detection worker as well as the UI thread.
std::atomic<SdkPlatform> g_platform{
#if defined(Q_OS_ANDROID) || defined(__ANDROID__)
    SdkPlatform::android
#elif defined(__APPLE__)
    SdkPlatform::iOS
#else
    SdkPlatform::other
#endif
};
} // namespace

SdkPlatform SdkPlatformInfo::current() { return g_platform.load(); }
void SdkPlatformInfo::setCurrent(SdkPlatform platform) { g_platform.store(platform); }

} // namespace ekyc_sdk
