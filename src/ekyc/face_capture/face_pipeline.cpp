/*
 * Builds a factory that makes a new face pipeline on each call; it holds the clock by reference,
 * so the clock must outlive it.
 */
#include "face_capture/face_pipeline.h"

namespace ekyc {

FacePipelineFactory realFacePipeline(Clock &clock)
{
    return [&clock](ekyc_sdk::SdkConfigPtr config, ekyc_sdk::FaceValidation::FaceDetectionCallback onDetection,
              ekyc_sdk::FaceValidation::FaceLivenessCallback onLiveness) {
        return std::make_unique<ekyc_sdk::FaceValidation>(std::move(config), clock, std::move(onDetection),
                                                       std::move(onLiveness));
    };
}

} // namespace ekyc
