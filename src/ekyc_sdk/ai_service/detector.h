#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "ai_service/models/anchor_option.h"
#include "ai_service/models/detection.h"
#include "ai_service/models/face_detector_processing.h"
#include "ai_service/models/options_face.h"
#include "image/image_utils.h"
#include "runtime/interpreter.h"

namespace ekyc_sdk {

// Finds faces, with six landmarks each, in an RGBA image with the single-shot face model.
// Used by one thread at a time. Keeps its output buffers from one prediction to the next, so a
// detector kept by a worker allocates nothing large per frame.
class Detector {
public:
    static constexpr const char *modelAsset = "models/face_detection_back.tflite";
    static const OptionsFace &options();
    static const AnchorOption &anchors();

    // With an interpreter, adopts it (the detection worker's case; the caller keeps it alive);
    // without one, loads the model asset.
    explicit Detector(Interpreter *interpreter = nullptr);
    void loadModel(Interpreter *interpreter = nullptr);

    Interpreter *interpreter() const { return m_interpreter; }
    bool isLoaded() const { return m_interpreter != nullptr; }

    // The faces found, highest score first; std::nullopt when no model is loaded; an empty list
    // for a null image.
    std::optional<Detections> predict(const RgbaImage &image);

    // Where the picture landed inside the model's input, in fractions of the input.
    struct InputPlacement {
        double left = 0, top = 0, width = 1, height = 1;
    };

    // Nearest-neighbour resize to the input's height × width and (v − 127.5) ÷ 127.5 per
    // R, G, B value, written into input (height × width × 3 floats). With keepAspectRatio the
    // picture is scaled to fit and centred, the borders black (−1), as MediaPipe feeds the model.
    static InputPlacement getProcessedImage(const RgbaImage &image, const std::vector<int> &inputShape,
                                            std::span<float> input, bool keepAspectRatio = true);
    // The same input sampled bilinearly around each cell's centre (edge pixels repeated), the
    // picture placed at its exact (unrounded) position and cells whose centre lies beyond it
    // black, as the model's reference pipeline feeds it.
    static InputPlacement getProcessedImageBilinear(const RgbaImage &image, const std::vector<int> &inputShape,
                                                    std::span<float> input, bool keepAspectRatio = true);

    // Stretching a 9:16 frame to the square input squeezes faces until the short-range model
    // misses them, so pictures are letterboxed by default; false stretches them.
    void setKeepAspectRatio(bool keep) { m_keepAspectRatio = keep; }

    // Input sampling and overlap removal (nearest neighbour with greedy removal by default).
    void setProcessing(FaceDetectorProcessing processing) { m_processing = processing; }
    FaceDetectorProcessing processing() const { return m_processing; }

    // The lowest score kept (options().minScoreThresh, 0.8, by default).
    void setMinScoreThreshold(double threshold) { m_minScoreThreshold = threshold; }

    // With weighted blending, the candidates that take part in a face's blend: the reference
    // pipeline blends every overlapping box from this score on and only then keeps the faces at
    // the threshold, so a face's weaker neighbours still pull its box and landmarks.
    static constexpr double blendCandidateScore = 0.5;

private:
    std::unique_ptr<Interpreter> m_owned;
    Interpreter *m_interpreter = nullptr;
    std::vector<Anchor> m_anchorList;
    bool m_keepAspectRatio = true;
    FaceDetectorProcessing m_processing = FaceDetectorProcessing::nearestWithHardNms;
    double m_minScoreThreshold = options().minScoreThresh;
    std::vector<double> m_rawBoxes, m_rawScores; // reused: the boxes alone are 112 kB
};

// The detector's last stage: drops the last result whose box rounds to the known spurious box
// (x 0.89, y 0.02, width 0.09, height 0.09 in hundredths).
void removeSpuriousBox(Detections &detections);

} // namespace ekyc_sdk
