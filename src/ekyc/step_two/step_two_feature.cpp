// Step two: the choice of the account number, its fee sheet, and the resume by recorded step.
#include "context/feature.h"
#include "context/module_context.h"
#include "context/state_container.h"
#include "step_two/ekyc_step_two_notifier.h"
#include "step_two/fee_detail_modal_notifier.h"

namespace ekyc {

// Registers the step two screen and the two holders behind it. Both notifiers have private
// constructors with StateContainer as a friend, so the factories must go through construct().
Feature step_two_feature()
{
    Feature feature(QStringLiteral("step_two"));
    feature.route(QStringLiteral("/step_two"), QStringLiteral("EKycStepTwo.qml"));
    feature.holder<FeeDetailModalNotifier>(HolderOrder::feeDetailModal, [](ModuleContext &) {
        return StateContainer::construct<FeeDetailModalNotifier>();
    });
    // Also offered as LastStepHolder, so code that only records the step can do without the whole
    // notifier.
    feature
        .holder<EKycStepTwoNotifier>(HolderOrder::stepTwo,
                                     [](ModuleContext &context) {
                                         // The session reference gives the notifier the phone
                                         // number for its search.
                                         return StateContainer::construct<EKycStepTwoNotifier>(
                                             context, context.holders().ref<StepOneSession>());
                                     })
        .provides<LastStepHolder>();
    return feature;
}

} // namespace ekyc
