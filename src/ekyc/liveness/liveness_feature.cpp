// Step three's face video: the instruction screen, the recording screen and its state holder.
#include "context/feature.h"
#include "context/module_context.h"
#include "context/state_container.h"
#include "liveness/ekyc_step_three_liveness_notifier.h"
#include "liveness/liveness_routes.h"

namespace ekyc {

Feature liveness_feature()
{
    Feature feature(QStringLiteral("liveness"));
    feature.route(livenessroutes::instruction, QStringLiteral("EKycStepThreeLivenessInstruction.qml"));
    feature.route(livenessroutes::recording, QStringLiteral("EKycStepThreeLiveness.qml"));
    feature.holder<EKycStepThreeLivenessNotifier>(HolderOrder::stepThreeLiveness, [](ModuleContext &context) {
        return StateContainer::construct<EKycStepThreeLivenessNotifier>(context.navigation());
    });
    return feature;
}

} // namespace ekyc
