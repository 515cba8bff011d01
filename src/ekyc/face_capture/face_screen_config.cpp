#include "face_capture/face_screen_config.h"

#include "helpers/build_settings.h"

namespace ekyc {

ekyc_sdk::SdkConfigPtr faceScreenSdkConfig(QSizeF screenSize, const ekyc_sdk::CameraDescription &filmingCamera,
                                           ekyc_sdk::FaceDetectorProcessing processing)
{
    auto config = std::make_shared<ekyc_sdk::SdkConfig>();
    config->screenSize = screenSize;
    config->maskView = {0, 173, screenSize.width(), screenSize.height() - 346};
    config->validationStep = ekyc_sdk::ValidationStep::CARDBACK;
    config->cameraDescription = filmingCamera;
    config->faceDetectorProcessing = processing;
    return config;
}

ekyc_sdk::FaceDetectorProcessing faceDetectorProcessing(const BuildSettings &settings)
{
    const QJsonValue value = settings.section(QStringLiteral("faceDetection")).value(QStringLiteral("processing"));
    return ekyc_sdk::faceDetectorProcessingFromSetting(value.toString());
}

} // namespace ekyc
