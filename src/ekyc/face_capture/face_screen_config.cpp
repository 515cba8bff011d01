/*
 * Fills in the face validator's configuration and derives two of its inputs, the head-turn camera
 * from the device's list and the detector processing from the build settings.
 */
#include "face_capture/face_screen_config.h"

#include "helpers/build_settings.h"

namespace ekyc {

ekyc_sdk::SdkConfigPtr faceScreenSdkConfig(QSizeF screenSize, const ekyc_sdk::CameraDescription &filmingCamera,
                                           std::optional<ekyc_sdk::CameraDescription> headTurnCamera,
                                           ekyc_sdk::FaceDetectorProcessing processing)
{
    auto config = std::make_shared<ekyc_sdk::SdkConfig>();
    config->screenSize = screenSize;
    // The 346 is twice the top offset of 173, which centres the window vertically: a 390 × 844
    // screen gives a window 390 wide and 498 high, from 173 to 671. A screen lower than 346 would
    // give a negative height.
    config->maskView = {0, 173, screenSize.width(), screenSize.height() - 346};
    config->validationStep = ekyc_sdk::ValidationStep::CARDBACK;
    config->cameraDescription = filmingCamera;
    config->headTurnCamera = std::move(headTurnCamera);
    config->faceDetectorProcessing = processing;
    return config;
}

std::optional<ekyc_sdk::CameraDescription> initialHeadTurnCamera(const QList<ekyc_sdk::CameraDescription> &cameras)
{
    // QList::first() must not be called on an empty list, so a device without cameras yields no
    // head-turn camera.
    if (cameras.isEmpty()) return std::nullopt;
    return cameras.first();
}

ekyc_sdk::FaceDetectorProcessing faceDetectorProcessing(const BuildSettings &settings)
{
    const QJsonValue value = settings.section(QStringLiteral("faceDetection")).value(QStringLiteral("processing"));
    return ekyc_sdk::faceDetectorProcessingFromSetting(value.toString());
}

} // namespace ekyc
