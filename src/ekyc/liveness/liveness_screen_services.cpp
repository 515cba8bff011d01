#include "liveness/liveness_screen_services.h"

#include "apis/api_helper.h"
#include "app/state_container.h"
#include "face_capture/face_screen_config.h"
#include "helpers/app_config.h"
#include "helpers/build_settings.h"
#include "liveness/ekyc_step_three_liveness_notifier.h"
#include "step_one/ekyc_step_one_notifier.h"

namespace ekyc {

LivenessScreenServices LivenessScreenServices::fromModule()
{
    LivenessScreenServices services;
    services.clock = &Clock::current();
    services.holder = &StateContainer::shared().get<EKycStepThreeLivenessNotifier>();
    services.cameras = StateContainer::shared().get<EKycStepOneNotifier>().cameras();
    services.openCamera = [](const CameraDescription &camera) {
        return AppConfig::shared().getCameraControllerLiveness(camera);
    };
    services.makeAudioPlayer = &createAudioPlayer;
    services.makePipeline = realFacePipeline();
    services.processing = faceDetectorProcessing(BuildSettings::shared());
    // a coroutine of its own, so that the client lives until its reply is in
    services.uploadVideo = [](QString videoFile) -> QCoro::Task<HttpReply> {
        co_return co_await ApiHelper().uploadVideo(videoFile);
    };
    return services;
}

} // namespace ekyc
