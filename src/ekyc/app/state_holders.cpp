/*
 * Registers the module's state holder types with a container, each under a text name. The name is
 * written out separately from the type, so renaming a class leaves its registered name as it was
 * until the string is edited too.
 */
#include "state_container.h"

#include "ekyc_otp_notifier.h"
#include "ekyc_step_four_notifier.h"
#include "ekyc_step_one_notifier.h"
#include "ekyc_step_two_notifier.h"
#include "fee_detail_modal_notifier.h"
#include "splash_screen_notifier.h"

namespace ekyc {

void registerStateHolders(StateContainer &container)
{
    container.registerHolder<SplashScreenNotifier>(QStringLiteral("SplashScreenNotifier"));
    container.registerHolder<EKycStepOneNotifier>(QStringLiteral("EKycStepOneNotifier"));
    container.registerHolder<EKycOTPNotifier>(QStringLiteral("EKycOTPNotifier"));
    container.registerHolder<FeeDetailModalNotifier>(QStringLiteral("FeeDetailModalNotifier"));
    container.registerHolder<EKycStepTwoNotifier>(QStringLiteral("EKycStepTwoNotifier"));
    container.registerHolder<EKycStepFourNotifier>(QStringLiteral("EKycStepFourNotifier"));
}

} // namespace ekyc
