#include "splash_screen_notifier.h"

#include "qml_singleton.h"
#include "state_container.h"

namespace ekyc {

SplashScreenNotifier *SplashScreenNotifier::create(QQmlEngine *, QJSEngine *)
{
    return exposeToQml(StateContainer::shared().get<SplashScreenNotifier>());
}

} // namespace ekyc
