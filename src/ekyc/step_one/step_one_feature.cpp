// Step one: the phone and ID numbers, and their registration.
#include "context/feature.h"
#include "context/module_context.h"
#include "context/state_container.h"
#include "step_one/ekyc_step_one_notifier.h"

namespace ekyc {

// One holder is registered and then offered under three interfaces, so other steps can read the
// registration, hand over the setup or resend an OTP without naming the concrete class.
Feature step_one_feature()
{
    Feature feature(QStringLiteral("step_one"));
    feature.route(QStringLiteral("/step_one"), QStringLiteral("EKycStepOne.qml"));
    feature
        .holder<EKycStepOneNotifier>(HolderOrder::stepOne,
                                     [](ModuleContext &context) {
                                         StateContainer &holders = context.holders();
                                         // The notifier's constructor is private and befriends
                                         // StateContainer, so construct makes the object; building
                                         // it directly in this lambda would not compile.
                                         return StateContainer::construct<EKycStepOneNotifier>(
                                             context, holders.ref<OtpResendLimit>(), holders.ref<LastStepHolder>(),
                                             holders.ref<AppForeground>());
                                     })
        .provides<StepOneSession>()
        .provides<StepOneSetup>()
        .provides<OtpResender>();
    return feature;
}

} // namespace ekyc
