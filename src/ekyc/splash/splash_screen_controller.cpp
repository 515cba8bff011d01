#include "splash/splash_screen_controller.h"

#include "context/module_context.h"
#include "context/state_container.h"
#include "helpers/console.h"
#include "splash/config_handler.h"
#include "step_one/step_one_session.h"

namespace ekyc {

SplashScreenController::SplashScreenController(QObject *parent)
    : QObject(parent), m_context(ModuleContext::requireCurrent())
{
}

void SplashScreenController::componentComplete()
{
    // a direct call: step one's state holder is made here if it does not exist yet
    m_context.holders().get<StepOneSetup>().setCameras(m_context.cameras());
    installConfigHandler(m_context);
    // The connection ends with this object, so the splash stops listening when it goes away.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &SplashScreenController::logLifecycle);
}

void SplashScreenController::logLifecycle(Qt::ApplicationState state)
{
    console(QStringLiteral("====> Come here"));
    switch (state) {
    case Qt::ApplicationActive: console(QStringLiteral("====> Splash scree resumed")); break;
    case Qt::ApplicationInactive: console(QStringLiteral("====> Splash screen inactive")); break;
    case Qt::ApplicationSuspended: console(QStringLiteral("====> Splash screen paused")); break;
    case Qt::ApplicationHidden: console(QStringLiteral("====> Splash screen detached")); break;
    }
}

} // namespace ekyc
