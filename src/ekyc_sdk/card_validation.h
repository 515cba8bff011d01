#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

#include "ai_service/card_liveness.h"
#include "callback/card_validation_callback.h"
#include "card_validation_class.h"
#include "image/camera_image.h"
#include "utils/sdk_config.h"

namespace ekyc_sdk {

// A validation that could not run: model not loaded, frame of another format, unreadable or
// non-JPEG file. No callback is made for it; the screen stays as it was.
class CardValidationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checks one ID-card picture per capture tap: cuts out the guide window, classifies it, decides
// whether the step accepts it and calls the screen back. Used on the UI thread by one screen.
class CardValidation {
public:
    // Stores both and loads the card model (the callback must outlive the validator).
    CardValidation(SdkConfigPtr sdkConfig, CardValidationCallBack *callback);

    // A camera frame (Android). Throws ImageConversionError or CardValidationError.
    void detect(const CameraImage &frame);
    // The still picture the camera wrote (iOS): read off the UI thread, then validated; the
    // callback has run when the task completes. Throws CardValidationError.
    QCoro::Task<void> detectFromFile(const QString &path);
    // An already cut-out window picture, or none (then takePicture(none, none, false)).
    void detectImage(const std::optional<RgbaImage> &image);
    void changeCamera(const CameraDescription &cameraDescription);

    // Whether the step accepts this outcome.
    bool _validation(CardValidationClass cardClass) const;

    const SdkConfigPtr &sdkConfig() const { return _sdkConfig; }
    CardLiveness &cardLiveness() { return _cardLiveness; }

private:
    SdkConfigPtr _sdkConfig;
    CardLiveness _cardLiveness;
    CardValidationCallBack *_validationCallBack;
    std::shared_ptr<int> _alive = std::make_shared<int>(0); // expires with the validator
};

} // namespace ekyc_sdk
