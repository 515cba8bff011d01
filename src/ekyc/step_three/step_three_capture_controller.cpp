/*
 * Runs the camera screen for one side of the ID card by filling in the hooks of
 * CardCaptureController. Loading, captured and error flags live in the shared
 * EKycStepThreeNotifier, whose changed signal is passed on as the controller's own. The chosen
 * side sets the validation step, the callback, the toast and what going back clears, and a
 * callback is made with the side current at that moment.
 */
#include "step_three/step_three_capture_controller.h"

#include <QPointer>

#include "context/module_context.h"
#include "context/state_container.h"
#include "navigation/navigator_helper.h"
#include "step_three/on_card_validation_callback.h"
#include "helpers/toast_helper.h"

namespace ekyc {

StepThreeCaptureController::StepThreeCaptureController(QObject *parent)
    : StepThreeCaptureController(ModuleContext::requireCurrent(), parent)
{
}

StepThreeCaptureController::StepThreeCaptureController(ModuleContext &context, QObject *parent)
    : CardCaptureController(context, ekyc_sdk::ValidationStep::CARDFRONT, parent), m_context(context),
      m_notifier(context.holders().get<EKycStepThreeNotifier>())
{
    connect(&m_notifier, &EKycStepThreeNotifier::changed, this, &CardCaptureController::changed);
}

void StepThreeCaptureController::setSideName(const QString &name)
{
    // Every name but "back", an empty one included, means front. The early return is sound from
    // the start because both m_side and the base's validation step begin at front.
    const CardSide side = name == QLatin1String("back") ? CardSide::back : CardSide::front;
    if (side == m_side) return;
    m_side = side;
    setValidationStep(side == CardSide::front ? ekyc_sdk::ValidationStep::CARDFRONT : ekyc_sdk::ValidationStep::CARDBACK);
    emit sideChanged();
}

std::unique_ptr<ekyc_sdk::CardValidationCallBack> StepThreeCaptureController::makeCallback()
{
    // The callback may run after the controller is destroyed; the pointer is then null and the
    // lambda does nothing.
    const QPointer<StepThreeCaptureController> self(this);
    return std::make_unique<OnCardValidationCallback>(m_side, m_notifier, m_context.events(), m_context.toasts(), this, [self] {
        if (self) self->disposeCamera();
    });
}

bool StepThreeCaptureController::isBusy() const { return m_notifier.isLoading(); }

void StepThreeCaptureController::frameTaken() { m_notifier.setKaVROCameraImage(); }

void StepThreeCaptureController::pictureNotAnalysed()
{
    m_context.toasts().showError(OnCardValidationCallback::noPictureToast(m_side));
}

void StepThreeCaptureController::onBackPressed()
{
    disposeCamera();
    // The flag belongs to the shared notifier, so left set it would make isBusy() true for the
    // next controller too.
    m_notifier.setIsLoading(false);
    if (m_side == CardSide::front) {
        m_notifier.setIsCapturedFrontImage(false);
        m_notifier.setCaptureFrontCameraErrorMessage(QString());
        m_notifier.setIsCaptureFrontCameraError(false);   // no empty message box on the next visit
        m_context.navigation().goBackTo(QStringLiteral("/step_three"));
    } else {
        m_notifier.setIsCapturedBackImage(false);
        m_notifier.setCaptureBackCameraErrorMessage(QString());
        m_notifier.setIsCaptureBackCameraError(false);
        m_context.navigation().pop();
    }
}

} // namespace ekyc
