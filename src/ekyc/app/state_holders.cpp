#include "context/state_container.h"

#include "ekyc_otp/ekyc_otp_notifier.h"
#include "step_one/ekyc_step_one_notifier.h"
#include "step_two/ekyc_step_two_notifier.h"
#include "step_two/fee_detail_modal_notifier.h"
#include "splash/splash_screen_notifier.h"

namespace ekyc {

void registerStateHolders(StateContainer &container)
{
    container.registerHolder<SplashScreenNotifier>(QStringLiteral("SplashScreenNotifier"));
    container.registerHolder<EKycStepOneNotifier>(QStringLiteral("EKycStepOneNotifier"));
    container.registerHolder<EKycOTPNotifier>(QStringLiteral("EKycOTPNotifier"));
    container.registerHolder<FeeDetailModalNotifier>(QStringLiteral("FeeDetailModalNotifier"));
    container.registerHolder<EKycStepTwoNotifier>(QStringLiteral("EKycStepTwoNotifier"));
}

} // namespace ekyc
