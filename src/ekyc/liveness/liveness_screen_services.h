#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <functional>
#include <memory>

#include "apis/http_reply.h"
#include "face_capture/face_camera_session.h"
#include "face_capture/face_pipeline.h"
#include "helpers/clock.h"
#include "platform/audio_player.h"

namespace ekyc {

class EKycStepThreeLivenessNotifier;
class EventHelper;
class ModuleContext;
class NavigatorHelper;
class ToastHelper;

// What the recording screen uses of its module. The screen takes it whole when it is made, so a
// test can hand it no pipeline, a recording audio player, a camera at another preset or another
// uploader.
struct LivenessScreenServices {
    Clock *clock = nullptr;
    EKycStepThreeLivenessNotifier *holder = nullptr;
    NavigatorHelper *navigation = nullptr;
    ToastHelper *toasts = nullptr;
    EventHelper *events = nullptr;
    // The device cameras, as the module listed them at start-up.
    QList<CameraDescription> cameras;
    FaceCameraSession::ControllerFactory openCamera;
    AudioPlayerFactory makeAudioPlayer;
    FacePipelineFactory makePipeline;
    ekyc_sdk::FaceDetectorProcessing processing = ekyc_sdk::FaceDetectorProcessing::nearestWithHardNms;
    // Uploads the face video and answers the service's reply (never throws for a failed transfer).
    std::function<QCoro::Task<HttpReply>(QString videoFile)> uploadVideo;

    // The module's own.
    static LivenessScreenServices fromContext(ModuleContext &context);
};

} // namespace ekyc
