/*
 * Holds the capture state and guidance line that QML shows, and emits the one changed() signal on
 * each write, even when the value stays the same. The two navigation calls leave this state alone.
 */
#include "liveness/ekyc_step_three_liveness_notifier.h"

#include "context/qml_singleton.h"
#include "liveness/liveness_routes.h"
#include "navigation/navigator_helper.h"

namespace ekyc {

EKycStepThreeLivenessNotifier *EKycStepThreeLivenessNotifier::create(QQmlEngine *, QJSEngine *)
{
    return holderForQml<EKycStepThreeLivenessNotifier>();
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
    // A new holder starts in waitingForFace but a cleared one is stopped, so a caller that wants
    // face outcomes handled again must set waitingForFace afterwards.
    m_captureButtonState = stopped;
    m_livenessMessage.clear();
    emit changed();
}

void EKycStepThreeLivenessNotifier::startRecordingScreen() { m_navigation.pushNamed(livenessroutes::recording); }

void EKycStepThreeLivenessNotifier::backToStepThree() { m_navigation.goBackTo(livenessroutes::stepThree); }

} // namespace ekyc
