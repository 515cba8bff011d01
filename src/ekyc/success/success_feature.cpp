// The end of the journey: the contract and the success screen. The final confirmation opens
// over step 4.2 as an overlay (openFinalConfirmation), so it has no route of its own.
#include "context/feature.h"

namespace ekyc {

Feature success_feature()
{
    Feature feature(QStringLiteral("success"));
    feature.route(QStringLiteral("/ekyc_contract"), QStringLiteral("EKycContract.qml"));
    feature.route(QStringLiteral("/success_page"), QStringLiteral("EKycSuccess.qml"));
    return feature;
}

} // namespace ekyc
