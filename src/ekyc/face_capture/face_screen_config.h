#pragma once
#include <QList>
#include <QSizeF>
#include <optional>

#include "ai_service/models/face_detector_processing.h"
#include "utils/sdk_config.h"

namespace ekyc {

class BuildSettings;

// The face screens' validator configuration: the guide window under the oval (left 0, top 173,
// the screen's width, its height less 346), CARDBACK (which the face pipeline ignores), the camera
// that films (it turns the frames), the camera whose lens sets the head-turn sign, and the detector
// processing of the build settings.
ekyc_sdk::SdkConfigPtr faceScreenSdkConfig(QSizeF screenSize, const ekyc_sdk::CameraDescription &filmingCamera,
                                           std::optional<ekyc_sdk::CameraDescription> headTurnCamera,
                                           ekyc_sdk::FaceDetectorProcessing processing);

// The camera the face screens' head-turn sign follows until the customer switches cameras: the
// first of the device's list (on iOS the back camera, on most Android devices too), whichever
// films. The guidance's left and right are set to that sign on both platforms.
std::optional<ekyc_sdk::CameraDescription> initialHeadTurnCamera(const QList<ekyc_sdk::CameraDescription> &cameras);

// The build setting "faceDetection" → "processing" (absent or empty: the default processing).
ekyc_sdk::FaceDetectorProcessing faceDetectorProcessing(const BuildSettings &settings);

} // namespace ekyc
