#pragma once
#include <QString>
#include <optional>

namespace ekyc_sdk {

// How the face detector samples its input and merges overlapping boxes.
enum class FaceDetectorProcessing {
    // Nearest neighbour (each input cell takes the top-left pixel of the picture area it covers)
    // and greedy overlap removal that keeps the best box of a cluster as it is (origNms).
    nearestWithHardNms,
    // Bilinear sampling and score-weighted blending of overlapping boxes, as the model's
    // reference pipeline does: scores and landmarks agree with it closely.
    bilinearWithWeightedNms,
};

// The names a settings file uses: "nearestWithHardNms", "bilinearWithWeightedNms".
QString faceDetectorProcessingName(FaceDetectorProcessing processing);
std::optional<FaceDetectorProcessing> faceDetectorProcessingFromName(const QString &name);

// The value of the build setting "faceDetection" → "processing": an empty or absent value gives
// the default (nearestWithHardNms); an unknown one prints a line and gives the default too.
FaceDetectorProcessing faceDetectorProcessingFromSetting(const QString &value);

} // namespace ekyc_sdk
