#pragma once
#include "ai_service/image_classifier.h"

namespace ekyc_sdk {

// The face-condition classifier: scores for VALID, HAND, MASK, SUNGLASSES, COVER on the face
// window picture.
class FaceLiveness : public ImageClassifier {
public:
    static constexpr const char *modelAsset =
        "models/Faceliveness_mobilenetv2_0.25_mymodel_3_train_01042022_export_01042022.tflite";

    // With an interpreter, adopts it (the liveness worker's case); otherwise loads the asset.
    explicit FaceLiveness(Interpreter *interpreter = nullptr) { _loadModel(interpreter); }
    void _loadModel(Interpreter *interpreter);

    // Scores, printing the input shape and the timings; std::nullopt without a model.
    std::optional<std::vector<float>> predict(const RgbaImage &image) { return classify(image, true); }
};

} // namespace ekyc_sdk
