/*
 * Turns one validator verdict into a notifier update, an upload or a toast. takePicture first
 * rules out a missing picture, then a rejected one, and only an accepted picture reaches the
 * notifier's upload for its side. The wording and event keys come from static functions without
 * side effects, while getMessageFromCardValidationResult also sends the event.
 */
#include "step_three/on_card_validation_callback.h"

#include "capture_common/card_outcomes.h"
#include "helpers/event_helper.h"
#include "helpers/toast_helper.h"

namespace ekyc {

OnCardValidationCallback::OnCardValidationCallback(CardSide side, EKycStepThreeNotifier &notifier, EventHelper &events,
                                                   ToastHelper &toasts, QObject *currentContext,
                                                   std::function<void()> onDisposeCamera)
    : m_side(side), m_notifier(notifier), m_events(events), m_toasts(toasts), m_currentContext(currentContext),
      m_onDisposeCamera(std::move(onDisposeCamera))
{
}

// An event key is given only where the outcome is to be counted: noCard and outOfFrame share one
// text, but only outOfFrame has a key.
OnCardValidationCallback::Message OnCardValidationCallback::messageFor(std::optional<ekyc_sdk::CardValidationClass> outcome)
{
    switch (cardOutcomeKind(outcome)) {
    case CardOutcomeKind::noCard: return {QStringLiteral("Vui lòng đưa giấy tờ tùy thân vào khung"), {}};
    // Dereferences the outcome untested, so it relies on cardOutcomeKind reporting goodSide only
    // for a present value.
    case CardOutcomeKind::goodSide: return {ekyc_sdk::message(*outcome), {}};
    case CardOutcomeKind::coveredOrGlare:
        return {QStringLiteral("Tránh để giấy tờ bị chói sáng hoặc che khuất thông tin"), QStringLiteral("Invalid_ID_Information")};
    case CardOutcomeKind::outOfFrame:
        return {QStringLiteral("Vui lòng đưa giấy tờ tùy thân vào khung"), QStringLiteral("Out_Of_Frame")};
    case CardOutcomeKind::wrongSide:
        return {QStringLiteral("Hãy sử dụng đúng mặt giấy tờ tùy thân"), QStringLiteral("Wrong_side")};
    case CardOutcomeKind::unknown: break;
    }
    return {QStringLiteral("Không tồn tại"), {}};
}

QString OnCardValidationCallback::precheckFailEvent(CardSide side)
{
    return side == CardSide::front ? QStringLiteral("REGISTER_eKYC_OCR_CMND_FRONT_precheck_fail")
                                   : QStringLiteral("REGISTER_eKYC_OCR_CMND_BACK_precheck_fail");
}

QString OnCardValidationCallback::noPictureToast(CardSide side)
{
    return side == CardSide::front ? QStringLiteral("Take picture failed") : QStringLiteral("Lỗi khi chụp ảnh");
}

QString OnCardValidationCallback::getMessageFromCardValidationResult(
    std::optional<ekyc_sdk::CardValidationClass> cardValidationClass) const
{
    const Message message = messageFor(cardValidationClass);
    // The key is sent as a parameter name with an empty value: a wrong side at the front sends
    // REGISTER_eKYC_OCR_CMND_FRONT_precheck_fail with Wrong_side.
    if (!message.eventKey.isEmpty()) m_events.registerEvents(precheckFailEvent(m_side), {{message.eventKey, QString()}});
    return message.text;
}

void OnCardValidationCallback::takePicture(std::optional<ekyc_sdk::RgbaImage> image,
                                           std::optional<ekyc_sdk::CardValidationClass> cardValidationClass, bool isValid)
{
    // Comes first because the upload calls below dereference the optional.
    if (!image || image->isNull()) {
        m_toasts.showError(noPictureToast(m_side));
        return;
    }
    // isValid alone decides about the upload; the class only selects the text.
    if (!isValid) {
        // Call it once per rejected picture, since each call may send an event.
        const QString text = getMessageFromCardValidationResult(cardValidationClass);
        if (m_side == CardSide::front) {
            m_notifier.setIsCaptureFrontCameraError(true);
            m_notifier.setCaptureFrontCameraErrorMessage(text);
        } else {
            m_notifier.setIsCaptureBackCameraError(true);
            m_notifier.setCaptureBackCameraErrorMessage(text);
        }
        return;
    }
    if (m_side == CardSide::front) {
        m_notifier.setIsCaptureFrontCameraError(false);
        m_notifier.setCaptureFrontCameraErrorMessage(QString());
        m_events.registerEventOnly(QStringLiteral("reg_ekyc_gttt_start"));
        // The task is not awaited: a QCoro task starts at once and goes on after its handle is
        // dropped, so takePicture returns at the first suspension. The camera release is copied,
        // leaving the callback usable for another picture.
        m_notifier.uploadImageFront(m_currentContext, *image, m_onDisposeCamera);
    } else {
        m_notifier.setIsCaptureBackCameraError(false);
        m_notifier.setCaptureBackCameraErrorMessage(QString());
        m_notifier.uploadImageBack(m_currentContext, *image, m_onDisposeCamera);
    }
}

} // namespace ekyc
