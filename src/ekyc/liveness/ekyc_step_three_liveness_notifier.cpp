#include "liveness/ekyc_step_three_liveness_notifier.h"

#include "app/state_container.h"
#include "helpers/navigator_helper.h"
#include "liveness/liveness_routes.h"

namespace ekyc {

EKycStepThreeLivenessNotifier *EKycStepThreeLivenessNotifier::create(QQmlEngine *, QJSEngine *)
{
    return &StateContainer::shared().get<EKycStepThreeLivenessNotifier>();
}

void EKycStepThreeLivenessNotifier::setLivenessMessage(const QString &text)
{
    m_livenessMessage = text;
    emit changed();
}

void EKycStepThreeLivenessNotifier::setSaptureButtonState(int value)
{
    m_captureButtonState = value;
    emit changed();
}

void EKycStepThreeLivenessNotifier::clearData()
{
    m_captureButtonState = stopped;
    m_livenessMessage.clear();
    emit changed();
}

void EKycStepThreeLivenessNotifier::startRecordingScreen() { NavigatorHelper::pushNamed(livenessroutes::recording); }

void EKycStepThreeLivenessNotifier::backToStepThree() { NavigatorHelper::goBackTo(livenessroutes::stepThree); }

} // namespace ekyc
