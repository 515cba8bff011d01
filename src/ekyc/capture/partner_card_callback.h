#pragma once
#include <QImage>
#include <QString>
#include <functional>

#include "callback/card_validation_callback.h"

namespace ekyc {

class EventHelper;
class I18NHelper;
class ToastHelper;

// What a partner capture screen does with the card check's verdict: a picture of the expected
// side clears the message, sends "reg_ekyc_gttt_start" and goes to the side's upload; any other
// outcome becomes the message under the window, in the host's language, without an event; no
// picture at all is the toast "Take picture failed".
class PartnerCardCallback : public ekyc_sdk::CardValidationCallBack {
public:
    struct Side {
        std::function<void(bool isError, const QString &message)> showMessage;
        std::function<void(const QImage &picture)> upload;
    };

    static inline const QString noPictureToast = QStringLiteral("Take picture failed");

    PartnerCardCallback(const I18NHelper &i18n, EventHelper &events, ToastHelper &toasts, Side side);

    void takePicture(std::optional<ekyc_sdk::RgbaImage> image, std::optional<ekyc_sdk::CardValidationClass> cardValidationClass,
                     bool isValid) override;

private:
    const I18NHelper &m_i18n;
    EventHelper &m_events;
    ToastHelper &m_toasts;
    Side m_side;
};

} // namespace ekyc
