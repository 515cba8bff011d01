#include "context/module_context.h"

#include "context/state_container.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "helpers/build_settings.h"
#include "helpers/event_helper.h"
#include "helpers/global_loader.h"
#include "helpers/i18n_helper.h"
#include "helpers/toast_helper.h"
#include "navigation/navigator_helper.h"
#include "navigation/quick_navigator.h"
#include "navigation/route_table.h"
#include "platform/camera/simulated_camera_service.h"
#include "platform/camera_service.h"
#include "platform/host_channels.h"
#include "platform/network_access.h"
#include "platform/temporary_files.h"
#include "platform/url_opener.h"
#include "platform/view_closer.h"

#include <stdexcept>

namespace ekyc {
namespace {

ModuleContext *g_current = nullptr;

std::unique_ptr<BuildSettings> loadSettings(const QStringList &files)
{
    auto settings = std::make_unique<BuildSettings>();
    if (!settings->environmentError().isEmpty()) throw std::runtime_error(settings->environmentError().toStdString());
    for (const QString &file : files) {
        QString error;
        if (!settings->loadOverride(file, &error)) throw std::runtime_error(error.toStdString());
    }
    return settings;
}

template <class T, class Default> std::unique_ptr<T> orDefault(std::unique_ptr<T> given)
{
    return given ? std::move(given) : std::make_unique<Default>();
}

} // namespace

ModuleContext::ModuleContext(Options options)
    : m_settings(loadSettings(options.settingsFiles)),
      m_platform(options.platform.value_or(PlatformInfo::detected())),
      m_clock(orDefault<Clock, SystemClock>(std::move(options.clock))),
      m_cameraService(options.cameraService ? std::move(options.cameraService)
                                            : CameraService::fromSettings(*m_settings, m_platform, *m_clock)),
      m_viewCloser(orDefault<ViewCloser, DesktopViewCloser>(std::move(options.viewCloser))),
      m_urlOpener(orDefault<UrlOpener, DesktopUrlOpener>(std::move(options.urlOpener))),
      m_audioPlayers(options.audioPlayers ? std::move(options.audioPlayers) : AudioPlayerFactory(&createMediaAudioPlayer)),
      m_network(std::make_unique<NetworkAccess>(*m_settings)),
      m_temporaryFiles(std::make_unique<TemporaryFiles>()),
      m_config(new AppConfig(*m_settings, *m_cameraService, m_platform)),
      m_session(std::make_unique<AppData>()),
      m_channels(std::make_unique<HostChannels>()),
      m_events(std::make_unique<EventHelper>(*m_channels)),
      m_i18n(std::make_unique<I18NHelper>(*m_config)),
      m_routes(std::make_unique<RouteTable>())
{
    m_platform.setTextScale(options.textScale.value_or(1.0));
    if (options.navigator) {
        m_navigator = std::move(options.navigator);
    } else {
        auto *quick = new QuickNavigator;
        m_navigator.reset(quick);
        m_quickNavigator = quick;
    }
    m_navigation = std::make_unique<NavigatorHelper>(*m_navigator, *m_routes);
    // a simulated camera shows each screen the shot its scene names for the page on top
    if (auto *simulated = dynamic_cast<SimulatedCameraService *>(m_cameraService.get()))
        simulated->followNavigator(m_navigator.get());
    m_loader.reset(new GlobalLoader);
    m_toasts = std::make_unique<ToastHelper>(*m_clock, *m_navigation);
    m_holders = std::make_unique<StateContainer>(*this);
    g_current = this;
}

ModuleContext::~ModuleContext()
{
    if (g_current == this) g_current = nullptr;
    // What the module waits for ends first, while the holders still stand: the coroutines waiting
    // for a reply, a dialog or the host unwind (ModuleEnded) and their frames are freed, running none
    // of the code after their wait; the requests in flight are aborted.
    m_network->end();
    m_navigation->endWaits();
    m_channels->endWaits();
    // then the state holders: they may still reach every service while they end
    m_holders.reset();
    // the pictures and videos go with the module, whoever still holds a camera
    m_cameraService->removeCaptures();
    // a camera service given from outside may outlive this context and its navigator
    if (auto *simulated = dynamic_cast<SimulatedCameraService *>(m_cameraService.get())) simulated->followNavigator(nullptr);
}

ModuleContext *ModuleContext::current() { return g_current; }

ModuleContext &ModuleContext::requireCurrent()
{
    if (!g_current) qFatal("the module's QML was used without a module context (start the module, or build a ModuleContext first)");
    return *g_current;
}

} // namespace ekyc
