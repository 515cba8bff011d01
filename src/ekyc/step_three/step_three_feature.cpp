// Step three: the ID card's two sides, photographed, checked on the device, uploaded and reviewed.
#include "context/feature.h"
#include "context/module_context.h"
#include "context/state_container.h"
#include "step_three/ekyc_step_three_notifier.h"

namespace ekyc {

// Ties the five routes to their QML screens and registers the notifier that these screens share.
// StepThreeCaptureController fetches that same holder from the context, so both camera screens
// work on one state.
Feature step_three_feature()
{
    Feature feature(QStringLiteral("step_three"));
    feature.route(QStringLiteral("/step_three"), QStringLiteral("EKycStepThree.qml"));
    feature.route(QStringLiteral("/step_three_front_camera"), QStringLiteral("EKycStepThreeFrontCamera.qml"));
    feature.route(QStringLiteral("/step_three_back_camera"), QStringLiteral("EKycStepThreeBackCamera.qml"));
    // The review paths come from the notifier's constants, so a changed path needs no second edit
    // here.
    feature.route(EKycStepThreeNotifier::frontReviewRoute, QStringLiteral("EKycStepThreeFrontCameraReview.qml"));
    feature.route(EKycStepThreeNotifier::backReviewRoute, QStringLiteral("EKycStepThreeBackCameraReview.qml"));
    feature.holder<EKycStepThreeNotifier>(HolderOrder::stepThree, [](ModuleContext &context) {
        return StateContainer::construct<EKycStepThreeNotifier>(context);
    });
    return feature;
}

} // namespace ekyc
