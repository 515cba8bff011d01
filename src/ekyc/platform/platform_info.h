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

    // The system's text-size factor (the customer's "larger text" setting; 1.3 is 30 % larger).
    // Every font size of the screens is multiplied by it. A factor that is not a positive number
    // below kMaxTextScale counts as 1.
    static constexpr double kMaxTextScale = 4.0;
    double textScale() const { return m_textScale; }
    void setTextScale(double scale);

private:
    Platform m_platform = Platform::other;
    double m_textScale = 1.0;
};

} // namespace ekyc
