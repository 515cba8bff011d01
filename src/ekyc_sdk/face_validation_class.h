#pragma once
#include <QString>

namespace ekyc_sdk {

// The face guidance outcomes. The pipeline produces VALID, HAND, MASK, SUNGLASSES, COVER,
// NO_FACE, SMALL_FACE and TWO_FACE; the others are vocabulary for the screens.
enum class FaceValidationClass {
    VALID,
    HAND,
    MASK,
    SUNGLASSES,
    COVER,
    NO_FACE,
    SMALL_FACE,
    BIG_FACE,
    TWO_FACE,
    NO_FACE_FRONT,
    NO_FACE_RIGHT,
    NO_FACE_LEFT,
    MISS_TRACKING_FACE,
    DEEPFAKE,
    CLOSE_EYES,
};

QString name(FaceValidationClass value);
QString enMessage(FaceValidationClass value);
QString vnMessage(FaceValidationClass value);

} // namespace ekyc_sdk
