#pragma once
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "image/image_utils.h"
#include "runtime/interpreter.h"

namespace ekyc_sdk {

// What the card and face-condition classifiers share: a model that takes 1 × H × W × 3 floats
// of raw 0–255 RGB values (nearest-neighbour resize, no normalisation) and gives float32 scores
// in output tensor 0.
class ImageClassifier {
public:
    Interpreter *interpreter() const { return m_interpreter; }
    bool isLoaded() const { return m_interpreter != nullptr; }

    // Fills `input` (H × W × 3 floats) from the picture, nearest neighbour, alpha dropped.
    static void toInputTensor(const RgbaImage &image, int height, int width, std::span<float> input);

protected:
    // Adopts `interpreter` or loads `assetName`; a failure prints the runtime's reason.
    void load(Interpreter *interpreter, const char *assetName);
    // Runs the model; std::nullopt (after "Interpreter not initialized") without a model.
    std::optional<std::vector<float>> classify(const RgbaImage &image, bool logTimings);

private:
    std::unique_ptr<Interpreter> m_owned;
    Interpreter *m_interpreter = nullptr;
    std::vector<int> m_inputShape; // the pre-processing chain: resize to this, built once
};

} // namespace ekyc_sdk
