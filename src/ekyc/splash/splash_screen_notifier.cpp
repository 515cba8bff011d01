/*
 * Hands QML the notifier through holderForQml, without constructing one here.
 */
#include "splash/splash_screen_notifier.h"

#include "context/qml_singleton.h"

namespace ekyc {

SplashScreenNotifier *SplashScreenNotifier::create(QQmlEngine *, QJSEngine *)
{
    return holderForQml<SplashScreenNotifier>();
}

} // namespace ekyc
