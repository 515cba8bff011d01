#pragma once

namespace ekyc {

// The platform the module believes it runs on. Some behaviour differs on iOS (closing through the
// host, header "clientId", camera presets); tests switch it at run time to cover every branch.
enum class Platform { iOS, android, other };

class PlatformInfo {
public:
    static Platform current();
    static void setCurrent(Platform platform);
    static bool isIOS() { return current() == Platform::iOS; }
};

} // namespace ekyc
