#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QThreadPool>
#include <exception>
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
//
// The synchronous operations do all the work on the calling thread. The background ones hand a
// copy of the picture and of the configuration to the validator's own worker thread, which
// decodes or converts it, crops the window, classifies it and scales the upload picture; the
// verdict and the callback then run on the calling thread, as with the synchronous ones. While a
// background validation runs, the synchronous operations refuse to run (the model is not shared
// between two threads at once).
class CardValidation {
public:
    // Stores both and loads the card model (the callback must outlive the validator).
    CardValidation(SdkConfigPtr sdkConfig, CardValidationCallBack *callback);
    // Waits for the validation the worker is serving; later answers make no callback.
    ~CardValidation();

    // A camera frame (Android). Throws ImageConversionError or CardValidationError.
    void detect(const CameraImage &frame);
    // detect() with the work on the worker; completes after the callback, throws what detect throws.
    QCoro::Task<void> detectInBackground(const CameraImage &frame);
    // The still picture the camera wrote (iOS), read and validated on the worker; the callback
    // has run when the task completes. Throws CardValidationError.
    QCoro::Task<void> detectFromFile(const QString &path);
    // An already cut-out window picture, or none (then takePicture(none, none, false)).
    void detectImage(const std::optional<RgbaImage> &image);
    void changeCamera(const CameraDescription &cameraDescription);
    // Whether a background validation is under way.
    bool isBusy() const { return _inBackground > 0; }

    // Whether the step accepts this outcome.
    bool _validation(CardValidationClass cardClass) const;

    const SdkConfigPtr &sdkConfig() const { return _sdkConfig; }
    CardLiveness &cardLiveness() { return _cardLiveness; }

private:
    // What the classification of one window picture gives, on whichever thread it ran.
    struct WindowReading {
        bool hasPicture = false;                  // false: nothing to classify
        std::vector<float> scores;
        RgbaImage upload;                         // the window scaled for the upload
        std::exception_ptr error;                 // the worker's failure, thrown again here
    };
    static WindowReading readWindow(CardLiveness &classifier, const RgbaImage &window);
    template <typename Work> QCoro::Task<void> inBackground(Work work);
    void report(const WindowReading &reading);
    void ensureIdle() const;

    SdkConfigPtr _sdkConfig;
    CardLiveness _cardLiveness;
    CardValidationCallBack *_validationCallBack;
    std::shared_ptr<int> _alive = std::make_shared<int>(0); // expires with the validator
    int _inBackground = 0;
    QThreadPool _worker; // one thread; declared last, so it is stopped before the model goes
};

} // namespace ekyc_sdk
