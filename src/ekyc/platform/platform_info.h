#pragma once

namespace ekyc {

// The platform the module believes it runs on. Some behaviour differs on iOS (closing through the
// host, header "clientId", camera presets) and on Android (sensor-oriented frames); tests switch
// it at run time to cover every branch.
enum class Platform { iOS, android, other };

class PlatformInfo {
public:
    explicit PlatformInfo(Platform platform = detected()) { setCurrent(platform); }

    // The machine's own platform.
    static Platform detected();

    Platform current() const { return m_platform; }
    // The analysis package follows: it turns frames and reads head turns by the platform too.
    void setCurrent(Platform platform);
    bool isIOS() const { return m_platform == Platform::iOS; }

private:
    Platform m_platform = Platform::other;
};

} // namespace ekyc
