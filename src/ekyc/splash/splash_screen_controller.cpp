#include "splash/splash_screen_controller.h"

#include "splash/config_handler.h"
#include "helpers/console.h"
#include "step_one/ekyc_step_one_notifier.h"
#include "platform/camera/module_cameras.h"
#include "splash/splash_screen_notifier.h"
#include "context/state_container.h"

namespace ekyc {

void SplashScreenController::componentComplete()
{
    // a direct call: step one's state holder is created here if it does not exist yet
    StateContainer::shared().get<EKycStepOneNotifier>().setCameras(moduleCameras());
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
