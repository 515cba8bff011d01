#pragma once
#include <QSizeF>

#include "ai_service/models/face_detector_processing.h"
#include "utils/sdk_config.h"

namespace ekyc {

class BuildSettings;

// The face screens' validator configuration: the guide window under the oval (left 0, top 173,
// the screen's width, its height less 346), CARDBACK (which the face pipeline ignores), the camera
// that films, and the detector processing of the build settings.
ekyc_sdk::SdkConfigPtr faceScreenSdkConfig(QSizeF screenSize, const ekyc_sdk::CameraDescription &filmingCamera,
                                           ekyc_sdk::FaceDetectorProcessing processing);

// The build setting "faceDetection" → "processing" (absent or empty: the default processing).
ekyc_sdk::FaceDetectorProcessing faceDetectorProcessing(const BuildSettings &settings);

} // namespace ekyc
