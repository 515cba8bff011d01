#pragma once
#include "ai_service/image_classifier.h"

namespace ekyc_sdk {

// The ID-card classifier: 26 class scores (CardValidationClass order) for a guide-window picture.
class CardLiveness : public ImageClassifier {
public:
    static constexpr const char *modelAsset =
        "models/cardliveness_mymodel_12_mobilenetv2_26classes_finger_spotlight_04042022_1553.tflite";

    // Loads the model asset at once (the runtime's default options, on every platform).
    explicit CardLiveness(Interpreter *interpreter = nullptr) { load(interpreter, modelAsset); }

    // Class scores; std::nullopt after "Interpreter not initialized" when no model is loaded.
    std::optional<std::vector<float>> predict(const RgbaImage &image) { return classify(image, false); }
};

} // namespace ekyc_sdk
