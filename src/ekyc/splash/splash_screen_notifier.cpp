#include "splash/splash_screen_notifier.h"

#include "helpers/qml_singleton.h"
#include "context/state_container.h"

namespace ekyc {

SplashScreenNotifier *SplashScreenNotifier::create(QQmlEngine *, QJSEngine *)
{
    return exposeToQml(StateContainer::shared().get<SplashScreenNotifier>());
}

} // namespace ekyc
