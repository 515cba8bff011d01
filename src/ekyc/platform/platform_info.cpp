#include "platform_info.h"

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

} // namespace

Platform PlatformInfo::current() { return g_current; }
void PlatformInfo::setCurrent(Platform platform) { g_current = platform; }

} // namespace ekyc
