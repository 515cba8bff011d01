#include "splash_screen_notifier.h"

#include "state_container.h"

namespace ekyc {

SplashScreenNotifier *SplashScreenNotifier::create(QQmlEngine *, QJSEngine *)
{
    return &StateContainer::shared().get<SplashScreenNotifier>();
}

} // namespace ekyc
