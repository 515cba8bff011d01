#include "app/ekyc_module.h"

#include "components/fonts.h"
#include "context/feature.h"
#include "navigation/navigator.h"
#include "navigation/route_table.h"
#include "platform/camera/camera_startup.h"
#include "platform/camera_service.h"
#include "platform/qml_network_access.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

namespace ekyc {

EkycModule::~EkycModule()
{
    m_engine.reset();
    m_context.reset();
}

QCoro::Task<std::unique_ptr<EkycModule>> EkycModule::start(Options options)
{
    if (!qGuiApp) throw std::logic_error("the module needs a QGuiApplication");

    std::unique_ptr<EkycModule> module(new EkycModule);
    module->m_context = std::make_unique<ModuleContext>(std::move(options.context));
    ModuleContext &context = *module->m_context;
    context.setCameras(co_await fetchAvailableCameras(context.cameraService()));
    installFeatures(context, moduleFeatures());

    registerFonts();
    QGuiApplication::setFont(QFont(QStringLiteral("svn_gilroy")));
    // once per application: a later start (after the host destroyed the first module) finds it set
    if (QQuickStyle::name() != QLatin1String("Basic")) QQuickStyle::setStyle(QStringLiteral("Basic"));
    module->m_engine = std::make_unique<QQmlApplicationEngine>();
    // pictures loaded by address (the card pictures) trust what the service calls trust
    module->m_networkFactory = std::make_unique<QmlNetworkAccessFactory>(context.network());
    module->m_engine->setNetworkAccessManagerFactory(module->m_networkFactory.get());
    module->m_engine->setInitialProperties({{QStringLiteral("visible"), options.visible}});
    module->m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Ekyc/Main.qml")));
    if (module->m_engine->rootObjects().isEmpty()) throw std::runtime_error("the module's main view failed to load");
    context.viewCloser().setModuleWindow(module->window());   // closing the view hides this window alone
    // The app opens "/" itself: it is not part of the routing history.
    context.navigator().push(context.routes().resolve(QStringLiteral("/")));
    co_return module;
}

QQuickWindow *EkycModule::window() const
{
    const auto roots = m_engine->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

} // namespace ekyc
