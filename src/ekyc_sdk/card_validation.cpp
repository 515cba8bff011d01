#include "card_validation.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include "utils/score_utils.h"
#include "utils/sdk_platform.h"

namespace ekyc_sdk {

CardValidation::CardValidation(SdkConfigPtr sdkConfig, CardValidationCallBack *callback)
    : _sdkConfig(sdkConfig ? std::move(sdkConfig) : std::make_shared<SdkConfig>()), _validationCallBack(callback)
{
}

void CardValidation::changeCamera(const CameraDescription &cameraDescription)
{
    _sdkConfig->cameraDescription = cameraDescription;
}

bool CardValidation::_validation(CardValidationClass cardClass) const
{
    using C = CardValidationClass;
    if (cardClass == C::valid_PASSPORT)
        return true;
    if (_sdkConfig->validationStep == ValidationStep::CARDFRONT)
        return cardClass == C::valid_front_CCCD || cardClass == C::valid_front_CMND || cardClass == C::valid_front_chip;
    return cardClass == C::valid_back_CCCD || cardClass == C::valid_back_CMND || cardClass == C::valid_back_chip;
}

void CardValidation::detectImage(const std::optional<RgbaImage> &image)
{
    if (!image || image->isNull()) {
        if (_validationCallBack)
            _validationCallBack->takePicture(std::nullopt, std::nullopt, false);
        return;
    }
    const std::optional<std::vector<float>> scores = _cardLiveness.predict(*image);
    if (!scores)
        throw CardValidationError("Interpreter not initialized");
    if (scores->empty())
        throw CardValidationError("the card model gave no scores");
    const std::optional<CardValidationClass> found = cardValidationClassAt(_getMaxIndex(*scores));
    if (!found)
        throw CardValidationError("the card model's best score is past the 26 known classes");
    CardValidationClass cardClass = *found;
    const bool isValid = _validation(cardClass);
    using C = CardValidationClass;
    if (!isValid
        && (cardClass == C::valid_front_CCCD || cardClass == C::valid_back_CCCD || cardClass == C::valid_front_CMND
            || cardClass == C::valid_back_CMND || cardClass == C::valid_front_chip || cardClass == C::valid_back_chip))
        cardClass = C::invalid_SIDE;
    const RgbaImage upload = ImageUtils::resize(*image, 640, 480);
    if (_validationCallBack)
        _validationCallBack->takePicture(upload, cardClass, isValid);
}

void CardValidation::detect(const CameraImage &frame)
{
    std::optional<RgbaImage> image = ImageUtils::convertCameraImage(frame);
    if (!image)
        throw CardValidationError("the camera frame's format cannot be converted");
    if (SdkPlatformInfo::isAndroid())
        image = ImageUtils::copyRotate(*image, _sdkConfig->cameraDescription.sensorOrientation);
    detectImage(ImageUtils::cropImage(*image, *_sdkConfig));
}

namespace {

RgbaImage readJpegFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ImageUtils::decodeJpg(file.readAll());
}

} // namespace

QCoro::Task<void> CardValidation::detectFromFile(const QString &filePath)
{
    // Copied before the first suspension (the task starts at once), so the caller's string may
    // go away. The future is made in its own statement: g++ 12 mishandles a lambda temporary
    // inside a co_await expression (the address sanitizer caught a string freed twice).
    const QString path = filePath;
    // The file is read and decoded on the thread pool; the classifier and the callback run here.
    // A validator that went away meanwhile (its screen closed) ends the task without a callback.
    const std::weak_ptr<int> alive = _alive;
    QFuture<RgbaImage> reading = QtConcurrent::run(readJpegFile, path);
    const RgbaImage picture = co_await reading;
    if (alive.expired())
        co_return;
    if (picture.isNull())
        throw CardValidationError(("cannot read a JPEG picture from " + path).toStdString());
    detectImage(ImageUtils::cropImage(picture, *_sdkConfig));
}

} // namespace ekyc_sdk
