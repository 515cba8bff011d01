#include "ekyc_module.h"

#include "camera_service.h"
#include "console.h"
#include "fonts.h"
#include "module_cameras.h"
#include "navigator_helper.h"
#include "quick_navigator.h"
#include "route_table.h"
#include "state_container.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

namespace ekyc {
namespace {

QList<ekyc_sdk::CameraDescription> g_cameras;

} // namespace

const QList<ekyc_sdk::CameraDescription> &moduleCameras() { return g_cameras; }
void setModuleCameras(QList<ekyc_sdk::CameraDescription> cameras) { g_cameras = std::move(cameras); }

EkycModule::EkycModule() = default;
EkycModule::~EkycModule() = default;

QCoro::Task<std::unique_ptr<EkycModule>> EkycModule::start(Options options)
{
    if (!qGuiApp) throw std::logic_error("the module needs a QGuiApplication");

    NoCameraService none;
    CameraService &cameras = options.cameraService ? *options.cameraService : none;
    try {
        setModuleCameras(co_await cameras.availableCameras());
    } catch (const CameraException &error) {
        console(QStringLiteral("Error in fetching the cameras: ") + error.toString());
        setModuleCameras({});
    }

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
