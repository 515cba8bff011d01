/*
 * Sorts the card check's verdict into three ends: an error toast, a refusal message, or the upload
 * through the functions given in Side. The helpers are held by reference and must outlive this
 * object.
 */
#include "capture/partner_card_callback.h"

#include "capture/partner_card_messages.h"
#include "helpers/event_helper.h"
#include "helpers/toast_helper.h"

namespace ekyc {

PartnerCardCallback::PartnerCardCallback(const I18NHelper &i18n, EventHelper &events, ToastHelper &toasts, Side side)
    : m_i18n(i18n), m_events(events), m_toasts(toasts), m_side(std::move(side))
{
}

void PartnerCardCallback::takePicture(std::optional<ekyc_sdk::RgbaImage> image,
                                      std::optional<ekyc_sdk::CardValidationClass> cardValidationClass, bool isValid)
{
    // Tested before the verdict, because the upload below dereferences the image even if isValid
    // is true.
    if (!image || image->isNull()) {
        m_toasts.showError(noPictureToast);
        return;
    }
    if (!isValid) {
        m_side.showMessage(true, partnerCardMessage(m_i18n, cardValidationClass));
        return;
    }
    m_side.showMessage(false, QString());
    m_events.registerEventOnly(QStringLiteral("reg_ekyc_gttt_start"));
    m_side.upload(*image);
}

} // namespace ekyc
