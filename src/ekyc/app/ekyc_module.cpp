#include "app/ekyc_module.h"

#include "platform/camera_service.h"
#include "platform/camera/camera_startup.h"
#include "platform/platform_info.h"
#include "helpers/console.h"
#include "components/fonts.h"
#include "platform/camera/module_cameras.h"
#include "navigation/navigator_helper.h"
#include "navigation/quick_navigator.h"
#include "navigation/route_table.h"
#include "context/state_container.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

namespace ekyc {

EkycModule::EkycModule() = default;
EkycModule::~EkycModule() = default;

QCoro::Task<std::unique_ptr<EkycModule>> EkycModule::start(Options options)
{
    if (!qGuiApp) throw std::logic_error("the module needs a QGuiApplication");

    PlatformInfo::setCurrent(PlatformInfo::current());   // hands the platform to the analysis package
    CameraService &cameras = options.cameraService ? *options.cameraService : CameraService::current();
    setModuleCameras(co_await fetchAvailableCameras(cameras));

    registerStateHolders(StateContainer::shared());

    std::unique_ptr<EkycModule> module(new EkycModule);
    registerFonts();
    QGuiApplication::setFont(QFont(QStringLiteral("svn_gilroy")));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    module->m_engine = std::make_unique<QQmlApplicationEngine>();
    NavigatorHelper::setNavigator(&QuickNavigator::shared());
    module->m_engine->setInitialProperties({{QStringLiteral("visible"), options.visible}});
    module->m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Ekyc/Main.qml")));
    if (module->m_engine->rootObjects().isEmpty()) throw std::runtime_error("the module's main view failed to load");
    // The app opens "/" itself: it is not part of the routing history.
    QuickNavigator::shared().push(RouteTable::resolve(QStringLiteral("/")));
    co_return module;
}

QQuickWindow *EkycModule::window() const
{
    const auto roots = m_engine->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

} // namespace ekyc
