#pragma once
#include <functional>
#include <memory>

#include "face_validation.h"
#include "helpers/clock.h"

namespace ekyc {

// Makes a face screen's pipeline over its configuration and its two callbacks. Screens take it
// as a parameter, so that tests can give a screen no pipeline and call its callbacks themselves.
using FacePipelineFactory = std::function<std::unique_ptr<ekyc_sdk::FaceValidation>(
    ekyc_sdk::SdkConfigPtr, ekyc_sdk::FaceValidation::FaceDetectionCallback, ekyc_sdk::FaceValidation::FaceLivenessCallback)>;

// The real pipeline (both workers and the three models), its throttle on the given clock.
FacePipelineFactory realFacePipeline(Clock &clock);

} // namespace ekyc
