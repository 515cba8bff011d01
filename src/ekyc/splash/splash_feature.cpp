// The blank splash route "/": it waits for the host's configuration.
#include "context/feature.h"
#include "context/module_context.h"
#include "context/state_container.h"
#include "splash/splash_screen_notifier.h"

namespace ekyc {

Feature splash_feature()
{
    Feature feature(QStringLiteral("splash"));
    feature.route(QStringLiteral("/"), QStringLiteral("SplashScreen.qml"));
    feature
        .holder<SplashScreenNotifier>(HolderOrder::splashScreen,
                                      [](ModuleContext &) { return StateContainer::construct<SplashScreenNotifier>(); })
        .provides<AppForeground>();
    return feature;
}

} // namespace ekyc
