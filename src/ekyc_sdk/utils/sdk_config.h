#pragma once
#include <QSizeF>
#include <memory>
#include <optional>

#include "ai_service/models/face_detector_processing.h"
#include "image/camera_image.h"
#include "utils/mask_view.h"

namespace ekyc_sdk {

// The card side a card validator expects; face screens pass CARDBACK, which they ignore.
enum class ValidationStep { CARDFRONT, CARDBACK };

// One validator's configuration, built by its capture screen and shared with the validator
// (hold it in a std::shared_ptr): the validator writes cameraDescription in changeCamera.
struct SdkConfig {
    QSizeF screenSize;                 // logical pixels
    MaskView maskView;
    ValidationStep validationStep = ValidationStep::CARDFRONT;
    CameraDescription cameraDescription;
    // Face screens: the camera whose lens sets the head-turn percentage's sign, when it is not the
    // one that films (the screens name the first camera of the device's list, whichever films).
    // Empty: cameraDescription's.
    std::optional<CameraDescription> headTurnCamera;
    // Face screens: how the detector samples and merges boxes (the build setting
    // "faceDetection" → "processing", read with faceDetectorProcessingFromSetting).
    FaceDetectorProcessing faceDetectorProcessing = FaceDetectorProcessing::nearestWithHardNms;
};

using SdkConfigPtr = std::shared_ptr<SdkConfig>;

} // namespace ekyc_sdk
