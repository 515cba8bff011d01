// The OTP screen of both moments, after step one and after the contract. Its routes are
// generated: they carry no name and no arguments, only the screen's mode.
#include "context/feature.h"
#include "context/module_context.h"
#include "context/state_container.h"
#include "ekyc_otp/ekyc_otp_notifier.h"

namespace ekyc {

Feature ekyc_otp_feature()
{
    Feature feature(QStringLiteral("ekyc_otp"));
    feature.generatedRoute(QStringLiteral("/otp_step_one"), QStringLiteral("EKycOtp.qml"),
                           {{QStringLiteral("mode"), EKycOTPNotifier::modeStepOne}});
    feature.generatedRoute(QStringLiteral("/otp_step_four"), QStringLiteral("EKycOtp.qml"),
                           {{QStringLiteral("mode"), EKycOTPNotifier::modeStepFour}});
    feature
        .holder<EKycOTPNotifier>(HolderOrder::otp,
                                 [](ModuleContext &context) {
                                     StateContainer &holders = context.holders();
                                     return StateContainer::construct<EKycOTPNotifier>(
                                         context, holders.ref<StepOneSession>(), holders.ref<LastStepHolder>());
                                 })
        .provides<OtpResendLimit>();
    return feature;
}

} // namespace ekyc
