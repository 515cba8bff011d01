/*
 * Collects what the recording screen uses from the module context into one struct. The camera list
 * is copied, but the services are plain pointers and several of the functions refer to the
 * context, so the context must outlive the struct and the screen that takes it.
 */
#include "liveness/liveness_screen_services.h"

#include "apis/api_helper.h"
#include "context/module_context.h"
#include "context/state_container.h"
#include "face_capture/face_screen_config.h"
#include "helpers/app_config.h"
#include "liveness/ekyc_step_three_liveness_notifier.h"

namespace ekyc {

LivenessScreenServices LivenessScreenServices::fromContext(ModuleContext &context)
{
    LivenessScreenServices services;
    services.clock = &context.clock();
    services.holder = &context.holders().get<EKycStepThreeLivenessNotifier>();
    services.navigation = &context.navigation();
    services.toasts = &context.toasts();
    services.events = &context.events();
    services.cameras = context.cameras();
    services.openCamera = [config = &context.config()](const CameraDescription &camera) {
        return config->getCameraControllerLiveness(camera);
    };
    services.makeAudioPlayer = [&context] { return context.makeAudioPlayer(); };
    services.makePipeline = realFacePipeline(context.clock());
    services.processing = faceDetectorProcessing(context.settings());
    // a coroutine of its own, so that the client lives until its reply is in
    services.uploadVideo = [&context](QString videoFile) -> QCoro::Task<HttpReply> {
        // context is reached through the lambda object, not the coroutine's own frame, so the
        // std::function must outlive the running task. The screen's upload() keeps a local copy
        // for that.
        co_return co_await ApiHelper(context).uploadVideo(videoFile);
    };
    return services;
}

} // namespace ekyc
