#include "splash_screen_controller.h"

#include "config_handler.h"
#include "console.h"
#include "module_cameras.h"
#include "splash_screen_notifier.h"
#include "state_container.h"

namespace ekyc {

void SplashScreenController::componentComplete()
{
    emit StateContainer::shared().get<SplashScreenNotifier>().camerasForStepOne(moduleCameras());
    installConfigHandler();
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
