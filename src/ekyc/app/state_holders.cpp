#include "state_container.h"

#include "splash_screen_notifier.h"

namespace ekyc {

void registerStateHolders(StateContainer &container)
{
    container.registerHolder<SplashScreenNotifier>(QStringLiteral("SplashScreenNotifier"));
}

} // namespace ekyc
