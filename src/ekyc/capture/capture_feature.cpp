// The partner capture mode: the ID card's two sides photographed for a partner bank, uploaded to
// its capture service and handed to the host; and the customer's face video, likewise.
#include "capture/capture_back_id_notifier.h"
#include "capture/capture_front_id_notifier.h"
#include "capture/capture_liveness_notifier.h"
#include "capture/capture_routes.h"
#include "context/feature.h"
#include "context/module_context.h"
#include "context/state_container.h"

namespace ekyc {

Feature capture_feature()
{
    Feature feature(QStringLiteral("capture"));
    feature.route(captureroutes::front, QStringLiteral("CaptureFrontID.qml"));
    // opened by a plain replacement of the front, never recorded in the routing history
    feature.route(captureroutes::back, QStringLiteral("CaptureBackID.qml"));
    feature.route(captureroutes::liveness, QStringLiteral("CaptureLiveness.qml"));
    feature.holder<CaptureFrontIDNotifier>(HolderOrder::captureFrontId, [](ModuleContext &context) {
               return StateContainer::construct<CaptureFrontIDNotifier>(context);
           })
        .provides<FrontCaptureResult>();
    feature.holder<CaptureBackIDNotifier>(HolderOrder::captureBackId, [](ModuleContext &context) {
        return StateContainer::construct<CaptureBackIDNotifier>(context, context.holders().ref<FrontCaptureResult>());
    });
    feature.holder<CaptureLivenessNotifier>(HolderOrder::captureLiveness, [](ModuleContext &) {
        return StateContainer::construct<CaptureLivenessNotifier>();
    });
    return feature;
}

} // namespace ekyc
