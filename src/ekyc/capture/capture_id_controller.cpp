/*
 * Serves either side of the ID card with one controller: the side picks which of two holders the
 * getters read, and a change in either holder is passed on as this object's own signal. A picture
 * travels through the callback made here, which writes messages into the side's holder and starts
 * that holder's upload. The holders come from the module context, not from the screen, so leaving
 * has to clear what they show. The side must be set before the component completes, since the
 * front's request for partner settings is decided there.
 */
#include "capture/capture_id_controller.h"

#include <QPointer>

#include "capture/capture_back_id_notifier.h"
#include "capture/capture_front_id_notifier.h"
#include "capture/capture_routes.h"
#include "capture/partner_card_callback.h"
#include "context/module_context.h"
#include "context/state_container.h"
#include "helpers/console.h"
#include "helpers/i18n_helper.h"
#include "helpers/toast_helper.h"
#include "navigation/navigator_helper.h"
#include "platform/module_view_close.h"
#include "platform/platform_info.h"

namespace ekyc {

CaptureIDController::CaptureIDController(QObject *parent) : CaptureIDController(ModuleContext::requireCurrent(), parent) {}

CaptureIDController::CaptureIDController(ModuleContext &context, QObject *parent)
    : CardCaptureController(context, ekyc_sdk::ValidationStep::CARDFRONT, parent), m_context(context),
      m_front(context.holders().get<CaptureFrontIDNotifier>()), m_back(context.holders().get<CaptureBackIDNotifier>())
{
    // Both holders are connected, whichever side is shown, because the side is only set after
    // construction.
    connect(&m_front, &CaptureFrontIDNotifier::changed, this, &CardCaptureController::changed);
    connect(&m_back, &CaptureBackIDNotifier::changed, this, &CardCaptureController::changed);
}

void CaptureIDController::setSideName(const QString &name)
{
    const CardSide side = name == QLatin1String("back") ? CardSide::back : CardSide::front;
    // A new controller given "front" returns here, which is right: m_side starts as front and the
    // constructor has already passed CARDFRONT to the base. Names other than "back" also count as
    // front.
    if (side == m_side) return;
    m_side = side;
    setValidationStep(side == CardSide::front ? ekyc_sdk::ValidationStep::CARDFRONT : ekyc_sdk::ValidationStep::CARDBACK);
    emit sideChanged();
}

QString CaptureIDController::title() const
{
    return m_context.i18n().getString(m_side == CardSide::front ? QStringLiteral("id_card_front") : QStringLiteral("id_card_back"));
}

QString CaptureIDController::instruction() const
{
    return m_context.i18n().getString(m_side == CardSide::front ? QStringLiteral("id_card_front_desc")
                                                                : QStringLiteral("id_card_back_desc"));
}

bool CaptureIDController::isIOS() const { return m_context.platform().isIOS(); }

bool CaptureIDController::isLoading() const
{
    // the front also waits for the partner settings the host was asked for
    return m_side == CardSide::front
               ? m_front.isLoading() || m_front.partnerSettings() == CaptureFrontIDNotifier::PartnerSettings::asked
               : m_back.isLoading();
}

// Differs from isLoading() when the settings are `missing`: with no upload running, isLoading() is
// false and this is true, so nothing shows as loading yet capture is held back.
bool CaptureIDController::isBusy() const
{
    // no photo leaves for a partner address that has not arrived
    return isLoading() || m_front.partnerSettings() == CaptureFrontIDNotifier::PartnerSettings::missing;
}

bool CaptureIDController::showsCapturedPicture() const
{
    return m_side == CardSide::front ? m_front.isCapturedFrontImage() : m_back.isCapturedBackImage();
}

QImage CaptureIDController::capturedPicture() const
{
    return m_side == CardSide::front ? m_front.capturedFrontImage() : m_back.capturedBackImage();
}

bool CaptureIDController::isError() const
{
    return m_side == CardSide::front ? m_front.isCaptureFrontCameraError() : m_back.isCaptureBackCameraError();
}

QString CaptureIDController::message() const
{
    return m_side == CardSide::front ? m_front.captureFrontCameraErrorMessage() : m_back.captureBackCameraErrorMessage();
}

void CaptureIDController::componentComplete()
{
    CardCaptureController::componentComplete();   // the camera starts opening
    // The task is not awaited: it runs on by itself, and isLoading() follows its progress through
    // partnerSettings().
    if (m_side == CardSide::front) m_front.getConfig();
}

std::unique_ptr<ekyc_sdk::CardValidationCallBack> CaptureIDController::makeCallback()
{
    // The release function travels with the upload, which can finish after the screen has gone;
    // the guarded pointer is then null and the call does nothing.
    const QPointer<CaptureIDController> self(this);
    const auto release = [self] {
        if (self) self->disposeCamera();
    };
    PartnerCardCallback::Side side;
    // The side is read once, here: the finished callback stays bound to this holder even if the
    // side changes later.
    if (m_side == CardSide::front) {
        side.showMessage = [this](bool isError, const QString &message) {
            m_front.setIsCaptureFrontCameraError(isError);
            m_front.setCaptureFrontCameraErrorMessage(message);
        };
        side.upload = [this, release](const QImage &picture) { m_front.uploadImageFront(this, picture, release); };
    } else {
        side.showMessage = [this](bool isError, const QString &message) {
            m_back.setIsCaptureBackCameraError(isError);
            m_back.setCaptureBackCameraErrorMessage(message);
        };
        side.upload = [this, release](const QImage &picture) { m_back.uploadImageBack(this, picture, release); };
    }
    return std::make_unique<PartnerCardCallback>(m_context.i18n(), m_context.events(), m_context.toasts(), std::move(side));
}

void CaptureIDController::frameTaken()
{
    // On the front this stores no picture; it only emits the holder's changed(), which comes back
    // as this controller's own.
    if (m_side == CardSide::front) m_front.setKaVROCameraImage();
    else m_back.setKaVROCameraImage();
}

void CaptureIDController::pictureNotAnalysed() { m_context.toasts().showError(PartnerCardCallback::noPictureToast); }

void CaptureIDController::onWillPop()
{
    console(QStringLiteral("ON WILL POP"));
    leave();
}

QCoro::Task<> CaptureIDController::leave()
{
    // Comes before the side is tested, so the camera is released on both ways out and before the
    // wait for the view to close.
    disposeCamera();
    if (m_side == CardSide::back) {
        m_back.setIsLoading(false);
        m_back.setIsCapturedBackImage(false);
        m_back.setCaptureBackCameraErrorMessage(QString());
        m_back.setIsCaptureBackCameraError(false);   // no empty message box on the next visit
        m_context.navigation().pushReplacementNamed(captureroutes::front);
        co_return;
    }
    m_front.setIsLoading(false);
    m_front.setIsCapturedFrontImage(false);
    // the context outlives the screen, which may be gone once the host has answered
    ModuleContext &context = m_context;
    // After this wait no member may be touched, as the controller may be destroyed; the local
    // reference lives in the coroutine's own frame and stays usable.
    co_await closeModuleView(context);
    context.navigation().pushReplacementNamed(captureroutes::splash);
}

} // namespace ekyc
