#pragma once
#include <QMetaType>
#include <vector>

#include "ai_service/models/landmark.h"

namespace ekyc_sdk {

// One face: box and landmarks in fractions of the analysed image. Landmarks in the model's
// order: right eye, left eye, nose tip, mouth centre, right ear tragion, left ear tragion
// (right and left of the person).
struct Detection {
    double score = 0;
    double xMin = 0;
    double yMin = 0;
    double width = 0;
    double height = 0;
    std::vector<Landmark> landmarks;
};

using Detections = std::vector<Detection>;

} // namespace ekyc_sdk

Q_DECLARE_METATYPE(ekyc_sdk::Detection)
Q_DECLARE_METATYPE(ekyc_sdk::Detections)
