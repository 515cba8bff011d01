#pragma once
#include <optional>

#include "card_validation_class.h"
#include "image/image_utils.h"

namespace ekyc_sdk {

// What an ID capture screen implements to hear a card validation's verdict.
class CardValidationCallBack {
public:
    virtual ~CardValidationCallBack() = default;
    // image: the guide-window picture scaled to cover 640 × 480, or none; cardValidationClass:
    // the outcome, or none; isValid: whether this step accepts it.
    virtual void takePicture(std::optional<RgbaImage> image, std::optional<CardValidationClass> cardValidationClass,
                             bool isValid) = 0;
};

} // namespace ekyc_sdk
