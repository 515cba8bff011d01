#pragma once

namespace ekyc_sdk {

// The platform the package behaves for: on Android frames are turned by the sensor orientation
// and the head-turn sign is flipped. The module sets it from its own platform setting; tests
// switch it to cover both branches.
enum class SdkPlatform { iOS, android, other };

class SdkPlatformInfo {
public:
    static SdkPlatform current();
    static void setCurrent(SdkPlatform platform);
    static bool isAndroid() { return current() == SdkPlatform::android; }
};

} // namespace ekyc_sdk
