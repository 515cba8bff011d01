#pragma once
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

#include "helpers/clock.h"
#include "image/camera_image.h"
#include "navigation/navigator.h"
#include "platform/audio_player.h"
#include "platform/platform_info.h"
#include "platform/url_opener.h"
#include "platform/view_closer.h"

namespace ekyc {

class AppConfig;
class AppData;
class BuildSettings;
class CameraService;
class EventHelper;
class GlobalLoader;
class HostChannels;
class I18NHelper;
class NavigatorHelper;
class NetworkAccess;
class QuickNavigator;
class RouteTable;
class StateContainer;
class TemporaryFiles;
class ToastHelper;

// Everything one running module shares: the build settings and the host's configuration, the
// session store, the platform services (clock, cameras, host channels, view closer, URL opener,
// platform name, network, temporary files), the navigation (route table, navigator,
// NavigatorHelper), the loader and the toasts, and the state container with the state holders.
//
// EkycModule owns one for its lifetime; tests build a fresh one each. State holders and screen
// controllers receive it (or what they need of it) when they are made. The only process-wide
// thing is current(): the context that QML singletons are created from.
class ModuleContext {
public:
    // What a host or a test chooses. Anything left empty is the real thing.
    struct Options {
        // Settings files laid over the compiled-in settings and the file named by EKYC_SETTINGS,
        // in order. A file that cannot be read makes the construction throw.
        QStringList settingsFiles;
        std::optional<Platform> platform;                // the machine's own
        std::optional<double> textScale;                 // 1 (the system's text-size factor)
        std::unique_ptr<Clock> clock;                    // real time
        std::shared_ptr<CameraService> cameraService;    // the settings' choice: simulated or the device's
        std::unique_ptr<ViewCloser> viewCloser;          // hides the module's window
        std::unique_ptr<UrlOpener> urlOpener;            // the system's handler
        AudioPlayerFactory audioPlayers;                 // Qt Multimedia's player
        std::unique_ptr<Navigator> navigator;            // the QML page stack (a QuickNavigator)
    };

    explicit ModuleContext(Options options = {});
    ~ModuleContext();
    ModuleContext(const ModuleContext &) = delete;
    ModuleContext &operator=(const ModuleContext &) = delete;

    // The most recently built context while it lives, else null. QML singletons and controllers
    // created by QML take their state from it.
    static ModuleContext *current();
    // current(), for code that cannot work without one (it stops the program with a clear message).
    static ModuleContext &requireCurrent();

    BuildSettings &settings() { return *m_settings; }
    PlatformInfo &platform() { return m_platform; }
    Clock &clock() { return *m_clock; }
    CameraService &cameraService() { return *m_cameraService; }
    // The cameras listed at start-up (empty when there are none or the listing failed).
    const QList<ekyc_sdk::CameraDescription> &cameras() const { return m_cameras; }
    void setCameras(QList<ekyc_sdk::CameraDescription> cameras) { m_cameras = std::move(cameras); }
    ViewCloser &viewCloser() { return *m_viewCloser; }
    UrlOpener &urlOpener() { return *m_urlOpener; }
    // A player for a screen's sounds.
    std::unique_ptr<AudioPlayer> makeAudioPlayer() const { return m_audioPlayers(); }
    NetworkAccess &network() { return *m_network; }
    // Where the ID photos are written before they are uploaded; removed with the context.
    TemporaryFiles &temporaryFiles() { return *m_temporaryFiles; }
    AppConfig &config() { return *m_config; }
    AppData &session() { return *m_session; }
    HostChannels &channels() { return *m_channels; }
    EventHelper &events() { return *m_events; }
    I18NHelper &i18n() { return *m_i18n; }
    RouteTable &routes() { return *m_routes; }
    Navigator &navigator() { return *m_navigator; }
    // The navigator as the QML page stack sees it; null when a test gave a navigator of its own.
    QuickNavigator *quickNavigator() const { return m_quickNavigator; }
    NavigatorHelper &navigation() { return *m_navigation; }
    GlobalLoader &loader() { return *m_loader; }
    ToastHelper &toasts() { return *m_toasts; }
    StateContainer &holders() { return *m_holders; }

private:
    // Declared in the order they are made; they go in the reverse order, state holders first.
    std::unique_ptr<BuildSettings> m_settings;
    PlatformInfo m_platform;
    std::unique_ptr<Clock> m_clock;
    std::shared_ptr<CameraService> m_cameraService;
    QList<ekyc_sdk::CameraDescription> m_cameras;
    std::unique_ptr<ViewCloser> m_viewCloser;
    std::unique_ptr<UrlOpener> m_urlOpener;
    AudioPlayerFactory m_audioPlayers;
    std::unique_ptr<NetworkAccess> m_network;
    std::unique_ptr<TemporaryFiles> m_temporaryFiles;
    std::unique_ptr<AppConfig> m_config;
    std::unique_ptr<AppData> m_session;
    std::unique_ptr<HostChannels> m_channels;
    std::unique_ptr<EventHelper> m_events;
    std::unique_ptr<I18NHelper> m_i18n;
    std::unique_ptr<RouteTable> m_routes;
    std::unique_ptr<Navigator> m_navigator;
    QuickNavigator *m_quickNavigator = nullptr;
    std::unique_ptr<NavigatorHelper> m_navigation;
    std::unique_ptr<GlobalLoader> m_loader;
    std::unique_ptr<ToastHelper> m_toasts;
    std::unique_ptr<StateContainer> m_holders;
};

} // namespace ekyc
