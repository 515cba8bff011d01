// Step four: the state holder of all its screens, step 4.1 (personal details and addresses) and
// step 4.2 (cards, digital banking, branch and referrer).
#include "context/feature.h"
#include "context/module_context.h"
#include "context/state_container.h"
#include "ekyc_otp/otp_resend_limit.h"
#include "step_four/ekyc_step_four_notifier.h"
#include "step_one/step_one_session.h"

namespace ekyc {

Feature step_four_feature()
{
    Feature feature(QStringLiteral("step_four"));
    feature.route(QStringLiteral("/step_four_point_one"), QStringLiteral("EKycStepFourPointOne.qml"));
    feature.route(QStringLiteral("/step_four_point_two"), QStringLiteral("EKycStepFourPointTwo.qml"));
    feature.holder<EKycStepFourNotifier>(HolderOrder::stepFour, [](ModuleContext &context) {
        StateContainer &holders = context.holders();
        return StateContainer::construct<EKycStepFourNotifier>(context, holders.ref<StepOneSession>(),
                                                               holders.ref<OtpResendLimit>());
    });
    return feature;
}

} // namespace ekyc
