#pragma once
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

// The rules of the demo models. Both models look at the picture the way the classifiers feed it:
// scaled to 224 × 224 (nearest neighbour, raw 0–255 values), then averaged over an 8 × 8 grid of
// 28 × 28 cells, giving 192 features (cell row, cell column, red/green/blue).
namespace demo_models {

constexpr int kInputSize = 224;
constexpr int kGrid = 8;
constexpr int kFeatures = kGrid * kGrid * 3;

// The features as the model computes them, for the tool and for tests.
std::vector<float> gridFeatures(const QImage &picture);
inline float cell(const std::vector<float> &f, int row, int column, int channel)
{
    return f[static_cast<std::size_t>((row * kGrid + column) * 3 + channel)];
}

// A model file: AVERAGE_POOL_2D to the grid, RESHAPE to 192 features f, MUL for f², and a
// FULLY_CONNECTED layer over [f, f²]: scores = weights · [f, f²] + bias.
std::vector<std::uint8_t> gridModel(int outputs, const std::vector<float> &weights, const std::vector<float> &bias,
                                    const std::string &description);

// Card model (26 scores): nearest reference picture. Each class that has a reference picture
// scores −(mean squared difference between the picture's features and the reference's);
// invalid_background (0) scores −kCardBackgroundDistance², so a picture further than that from
// every reference (root mean square, in colour levels) is "no card"; classes without a
// reference score −1e6 and never win.
constexpr int kCardClasses = 26;
constexpr double kCardBackgroundDistance = 40.0;
struct CardReference {
    int classIndex;
    std::vector<float> features;
};
std::vector<std::uint8_t> cardModel(const std::vector<CardReference> &references);
std::vector<float> cardScores(const std::vector<float> &features, const std::vector<CardReference> &references);

// Face-condition model (5 scores: VALID, HAND, MASK, SUNGLASSES, COVER), on the face window:
// VALID scores 0; each cover scores how far a colour signal of its region passes a threshold
// (see faceRuleText()). A bare face passes none, so VALID wins.
constexpr int kFaceClasses = 5;
std::vector<std::uint8_t> faceModel();
std::vector<float> faceScores(const std::vector<float> &features);
std::string faceRuleText();

} // namespace demo_models
