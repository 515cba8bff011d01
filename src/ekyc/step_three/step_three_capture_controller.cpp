#include "step_three_capture_controller.h"

#include <QPointer>

#include "app_config.h"
#include "ekyc_step_one_notifier.h"
#include "navigator_helper.h"
#include "on_card_validation_callback.h"
#include "state_container.h"
#include "toast_helper.h"

namespace ekyc {

StepThreeCaptureController::StepThreeCaptureController(QObject *parent)
    : CardCaptureController(ekyc_sdk::ValidationStep::CARDFRONT, StateContainer::shared().get<EKycStepOneNotifier>().cameras(),
                            [](const CameraDescription &camera) { return AppConfig::shared().getCameraController(camera); },
                            parent),
      m_notifier(StateContainer::shared().get<EKycStepThreeNotifier>())
{
    connect(&m_notifier, &EKycStepThreeNotifier::changed, this, &CardCaptureController::changed);
}

void StepThreeCaptureController::setSideName(const QString &name)
{
    const CardSide side = name == QLatin1String("back") ? CardSide::back : CardSide::front;
    if (side == m_side) return;
    m_side = side;
    setValidationStep(side == CardSide::front ? ekyc_sdk::ValidationStep::CARDFRONT : ekyc_sdk::ValidationStep::CARDBACK);
    emit sideChanged();
}

std::unique_ptr<ekyc_sdk::CardValidationCallBack> StepThreeCaptureController::makeCallback()
{
    const QPointer<StepThreeCaptureController> self(this);
    return std::make_unique<OnCardValidationCallback>(m_side, m_notifier, this, [self] {
        if (self) self->disposeCamera();
    });
}

bool StepThreeCaptureController::isBusy() const { return m_notifier.isLoading(); }

void StepThreeCaptureController::frameTaken() { m_notifier.setKaVROCameraImage(); }

void StepThreeCaptureController::pictureNotAnalysed()
{
    ToastHelper::showError(OnCardValidationCallback::noPictureToast(m_side));
}

void StepThreeCaptureController::onBackPressed()
{
    disposeCamera();
    m_notifier.setIsLoading(false);
    if (m_side == CardSide::front) {
        m_notifier.setIsCapturedFrontImage(false);
        m_notifier.setCaptureFrontCameraErrorMessage(QString());
        m_notifier.setIsCaptureFrontCameraError(false);   // no empty message box on the next visit
        NavigatorHelper::goBackTo(QStringLiteral("/step_three"));
    } else {
        m_notifier.setIsCapturedBackImage(false);
        m_notifier.setCaptureBackCameraErrorMessage(QString());
        m_notifier.setIsCaptureBackCameraError(false);
        NavigatorHelper::pop();
    }
}

} // namespace ekyc
