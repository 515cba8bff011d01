/*
 * Takes a picture to a verdict in two halves. readWindow does the model work without touching the
 * validator's members, so it can run on either thread; report turns its result into a class,
 * applies the step's rule and makes the callback. The synchronous operations run the halves back
 * to back, while inBackground puts the first on the one-thread pool and resumes with the second.
 * Both paths use the same model object, so a request made while a background run is pending is
 * refused.
 */
#include "card_validation.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include "utils/score_utils.h"
#include "utils/sdk_platform.h"

namespace ekyc_sdk {

// A null configuration is replaced by a default one, so _sdkConfig can be dereferenced without a
// check.
CardValidation::CardValidation(SdkConfigPtr sdkConfig, CardValidationCallBack *callback)
    : _sdkConfig(sdkConfig ? std::move(sdkConfig) : std::make_shared<SdkConfig>()), _validationCallBack(callback)
{
    _worker.setMaxThreadCount(1);
    _worker.setExpiryTimeout(-1); // the thread stays for the next tap
}

CardValidation::~CardValidation()
{
    // Expired first, so that a coroutine resuming later returns before it touches a member. The
    // wait then keeps the classifier alive for the job that holds a pointer to it.
    _alive.reset();
    _worker.waitForDone();
}

void CardValidation::changeCamera(const CameraDescription &cameraDescription)
{
    // Writes into the shared configuration, so its other holders see the change; a background run
    // already started keeps its own copy.
    _sdkConfig->cameraDescription = cameraDescription;
}

bool CardValidation::_validation(CardValidationClass cardClass) const
{
    using C = CardValidationClass;
    // A passport is accepted whichever side the step asks for.
    if (cardClass == C::valid_PASSPORT)
        return true;
    // A step other than CARDFRONT is judged as the back of the card.
    if (_sdkConfig->validationStep == ValidationStep::CARDFRONT)
        return cardClass == C::valid_front_CCCD || cardClass == C::valid_front_CMND || cardClass == C::valid_front_chip;
    return cardClass == C::valid_back_CCCD || cardClass == C::valid_back_CMND || cardClass == C::valid_back_chip;
}

void CardValidation::ensureIdle() const
{
    if (isBusy())
        throw CardValidationError("a validation is already running on the worker");
}

CardValidation::WindowReading CardValidation::readWindow(CardLiveness &classifier, const RgbaImage &window)
{
    WindowReading reading;
    if (window.isNull())
        return reading;
    reading.hasPicture = true;
    std::optional<std::vector<float>> scores = classifier.predict(window);
    if (!scores)
        throw CardValidationError("Interpreter not initialized");
    reading.scores = std::move(*scores);
    // Scaled after the classification and for the callback only: the model is given the window at
    // its own size.
    reading.upload = ImageUtils::resize(window, 640, 480);
    return reading;
}

void CardValidation::report(const WindowReading &reading)
{
    // The worker's exception is thrown first, because a failed reading also has hasPicture false
    // and would otherwise be reported as "no picture".
    if (reading.error)
        std::rethrow_exception(reading.error);
    if (!reading.hasPicture) {
        if (_validationCallBack)
            _validationCallBack->takePicture(std::nullopt, std::nullopt, false);
        return;
    }
    if (reading.scores.empty())
        throw CardValidationError("the card model gave no scores");
    const std::optional<CardValidationClass> found = cardValidationClassAt(_getMaxIndex(reading.scores));
    if (!found)
        throw CardValidationError("the card model's best score is past the 26 known classes");
    CardValidationClass cardClass = *found;
    // Judged on the model's own class, before the relabelling below can replace it.
    const bool isValid = _validation(cardClass);
    using C = CardValidationClass;
    // A good card showing the wrong side becomes invalid_SIDE: valid_back_chip at the CARDFRONT
    // step does, while invalid_cut_edge_CCCD_back keeps its class and thus its own message.
    if (!isValid
        && (cardClass == C::valid_front_CCCD || cardClass == C::valid_back_CCCD || cardClass == C::valid_front_CMND
            || cardClass == C::valid_back_CMND || cardClass == C::valid_front_chip || cardClass == C::valid_back_chip))
        cardClass = C::invalid_SIDE;
    if (_validationCallBack)
        _validationCallBack->takePicture(reading.upload, cardClass, isValid);
}

void CardValidation::detectImage(const std::optional<RgbaImage> &image)
{
    ensureIdle();
    report(readWindow(_cardLiveness, image ? *image : RgbaImage()));
}

namespace {

RgbaImage windowOfFrame(const CameraImage &frame, const SdkConfig &config, bool turnBySensor)
{
    std::optional<RgbaImage> image = ImageUtils::convertCameraImage(frame);
    if (!image)
        throw CardValidationError("the camera frame's format cannot be converted");
    // Turned before the crop, because the guide window is cut out of the turned picture.
    if (turnBySensor)
        image = ImageUtils::copyRotate(*image, config.cameraDescription.sensorOrientation);
    return ImageUtils::cropImage(*image, config);
}

RgbaImage windowOfFile(const QString &path, const SdkConfig &config)
{
    QFile file(path);
    // A file that does not open gives a null picture, so it ends in the same error as one that
    // does not decode.
    const RgbaImage picture = file.open(QIODevice::ReadOnly) ? ImageUtils::decodeJpg(file.readAll()) : RgbaImage();
    if (picture.isNull())
        throw CardValidationError(("cannot read a JPEG picture from " + path).toStdString());
    return ImageUtils::cropImage(picture, config);
}

} // namespace

void CardValidation::detect(const CameraImage &frame)
{
    ensureIdle();
    detectImage(windowOfFrame(frame, *_sdkConfig, SdkPlatformInfo::isAndroid()));
}

// Runs `work` (which makes the window picture from copied values) and the classification on the
// worker; the verdict and the callback follow here, unless the validator went away meanwhile.
template <typename Work> QCoro::Task<void> CardValidation::inBackground(Work work)
{
    ensureIdle();
    // Held as a local in the coroutine, so it can still be asked after the validator is gone.
    const std::weak_ptr<int> alive = _alive;
    CardLiveness *classifier = &_cardLiveness;
    ++_inBackground;
    // The future is made in its own statement: g++ 12 mishandles a lambda temporary inside a
    // co_await expression (the address sanitizer caught a string freed twice).
    QFuture<WindowReading> reading = QtConcurrent::run(&_worker, [work = std::move(work), classifier] {
        // QFuture would deliver an exception not derived from QException as QUnhandledException;
        // carried as a value, it keeps its type until report throws it again.
        try {
            return readWindow(*classifier, work());
        } catch (...) {
            WindowReading failed;
            failed.error = std::current_exception();
            return failed;
        }
    });
    const WindowReading answer = co_await reading;
    if (alive.expired())
        co_return;
    // Counted down before report, which may throw: the validator is then idle again, and the
    // callback itself may start the next validation.
    --_inBackground;
    report(answer);
}

QCoro::Task<void> CardValidation::detectInBackground(const CameraImage &frame)
{
    // Copies, taken before the first suspension: the frame's planes are shared, not duplicated.
    return inBackground([frame, config = *_sdkConfig, turn = SdkPlatformInfo::isAndroid()] {
        return windowOfFrame(frame, config, turn);
    });
}

QCoro::Task<void> CardValidation::detectFromFile(const QString &filePath)
{
    // No sensor turn on this path: the file's EXIF orientation sets the picture upright.
    return inBackground([path = filePath, config = *_sdkConfig] { return windowOfFile(path, config); });
}

} // namespace ekyc_sdk
