#pragma once
#include <QPointer>
#include <functional>

#include "callback/card_validation_callback.h"
#include "step_three/ekyc_step_three_notifier.h"

namespace ekyc {

class EventHelper;
class ToastHelper;

// What a step-three capture screen does with the validator's verdict: a picture of the expected
// side goes to the upload; any other outcome becomes the message under the capture window (and,
// for a defect or the wrong side, an analytics event); no picture at all is an error toast.
class OnCardValidationCallback : public ekyc_sdk::CardValidationCallBack {
public:
    // Outcome texts and their analytics keys ("" sends no event).
    struct Message {
        QString text;
        QString eventKey;
    };
    static Message messageFor(std::optional<ekyc_sdk::CardValidationClass> outcome);
    static QString precheckFailEvent(CardSide side);
    static QString noPictureToast(CardSide side);

    // `currentContext` is the screen (the upload's context); `onDisposeCamera` its camera release.
    OnCardValidationCallback(CardSide side, EKycStepThreeNotifier &notifier, EventHelper &events, ToastHelper &toasts,
                             QObject *currentContext, std::function<void()> onDisposeCamera);

    void takePicture(std::optional<ekyc_sdk::RgbaImage> image, std::optional<ekyc_sdk::CardValidationClass> cardValidationClass,
                     bool isValid) override;
    // The outcome's text; sends the side's precheck event when the outcome has a key.
    QString getMessageFromCardValidationResult(std::optional<ekyc_sdk::CardValidationClass> cardValidationClass) const;

private:
    CardSide m_side;
    EKycStepThreeNotifier &m_notifier;
    EventHelper &m_events;
    ToastHelper &m_toasts;
    QPointer<QObject> m_currentContext;
    std::function<void()> m_onDisposeCamera;
};

} // namespace ekyc
