#include "demo_rules.h"

#include <array>
#include <sstream>

#include "image/image_utils.h"
#include "tflite_writer.h"

namespace demo_models {

std::vector<float> gridFeatures(const QImage &picture)
{
    const QImage input = ekyc_sdk::ImageUtils::copyResize(picture.convertToFormat(QImage::Format_RGBA8888), kInputSize, kInputSize);
    constexpr int cellSize = kInputSize / kGrid;
    std::vector<float> features(kFeatures, 0.0f);
    for (int row = 0; row < kGrid; ++row)
        for (int column = 0; column < kGrid; ++column)
            for (int channel = 0; channel < 3; ++channel) {
                double sum = 0;
                for (int y = row * cellSize; y < (row + 1) * cellSize; ++y) {
                    const uchar *line = input.constScanLine(y);
                    for (int x = column * cellSize; x < (column + 1) * cellSize; ++x)
                        sum += line[4 * x + channel];
                }
                features[static_cast<std::size_t>((row * kGrid + column) * 3 + channel)] =
                    static_cast<float>(sum / (cellSize * cellSize));
            }
    return features;
}

std::vector<std::uint8_t> gridModel(int outputs, const std::vector<float> &weights, const std::vector<float> &bias,
                                    const std::string &description)
{
    using namespace demo_models::tflite;
    using demo_models::fb::scalar;
    constexpr int cellSize = kInputSize / kGrid;
    Graph graph;
    graph.description = description;
    graph.tensors = {
        {"input", {1, kInputSize, kInputSize, 3}, Float32, {}},                // 0
        {"grid", {1, kGrid, kGrid, 3}, Float32, {}},                           // 1
        {"feature_shape", {2}, Int32, int32Bytes({1, kFeatures})},             // 2
        {"features", {1, kFeatures}, Float32, {}},                             // 3
        {"squares", {1, kFeatures}, Float32, {}},                              // 4
        {"features_and_squares", {1, 2 * kFeatures}, Float32, {}},             // 5
        {"weights", {outputs, 2 * kFeatures}, Float32, floatBytes(weights)},   // 6
        {"bias", {outputs}, Float32, floatBytes(bias)},                        // 7
        {"scores", {1, outputs}, Float32, {}},                                 // 8
    };
    // Pool2DOptions: padding 0 (VALID = 1), stride_w 1, stride_h 2, filter_width 3, filter_height 4.
    graph.operators.push_back({AveragePool2D, {0}, {1}, Pool2DOptions,
                               {scalar<std::int8_t>(0, 1), scalar<std::int32_t>(1, cellSize), scalar<std::int32_t>(2, cellSize),
                                scalar<std::int32_t>(3, cellSize), scalar<std::int32_t>(4, cellSize)}});
    // ReshapeOptions: new_shape 0.
    graph.operators.push_back({Reshape, {1, 2}, {3}, ReshapeOptions, {fb::offset(0, fb::vectorOfInt32({1, kFeatures}))}});
    graph.operators.push_back({Mul, {3, 3}, {4}, MulOptions, {}});
    // ConcatenationOptions: axis 0.
    graph.operators.push_back({Concatenation, {3, 4}, {5}, ConcatenationOptions, {scalar<std::int32_t>(0, 1)}});
    graph.operators.push_back({FullyConnected, {5, 6, 7}, {8}, FullyConnectedOptions, {}});
    graph.inputs = {0};
    graph.outputs = {8};
    return write(graph);
}

namespace {

constexpr float kNever = -1e6f;

// weights row of one class over [f, f²] and its bias, for "minus mean squared distance to p".
void distanceRow(const std::vector<float> &p, float *row, float &bias)
{
    double pp = 0;
    for (int i = 0; i < kFeatures; ++i) {
        row[i] = 2.0f * p[static_cast<std::size_t>(i)] / kFeatures;
        row[kFeatures + i] = -1.0f / kFeatures;
        pp += double(p[static_cast<std::size_t>(i)]) * p[static_cast<std::size_t>(i)];
    }
    bias = static_cast<float>(-pp / kFeatures);
}

struct CardLayer {
    std::vector<float> weights = std::vector<float>(static_cast<std::size_t>(kCardClasses) * 2 * kFeatures, 0.0f);
    std::vector<float> bias = std::vector<float>(kCardClasses, kNever);
};

CardLayer cardLayer(const std::vector<CardReference> &references)
{
    CardLayer layer;
    layer.bias[0] = static_cast<float>(-kCardBackgroundDistance * kCardBackgroundDistance);
    for (const CardReference &r : references)
        distanceRow(r.features, layer.weights.data() + static_cast<std::size_t>(r.classIndex) * 2 * kFeatures,
                    layer.bias[static_cast<std::size_t>(r.classIndex)]);
    return layer;
}

std::vector<float> apply(const std::vector<float> &weights, const std::vector<float> &bias, const std::vector<float> &f)
{
    std::vector<float> scores(bias.size());
    for (std::size_t k = 0; k < bias.size(); ++k) {
        double s = bias[k];
        for (int i = 0; i < kFeatures; ++i) {
            const double v = f[static_cast<std::size_t>(i)];
            s += weights[k * 2 * kFeatures + static_cast<std::size_t>(i)] * v
               + weights[k * 2 * kFeatures + kFeatures + static_cast<std::size_t>(i)] * v * v;
        }
        scores[k] = static_cast<float>(s);
    }
    return scores;
}

// The face rule, as a linear layer over the features. Regions of the 8 × 8 grid of the face
// window: the eye band is row 2, the lower face rows 4–5, the face rows 2–5, all of columns 2–5.
struct FaceLayer {
    std::vector<float> weights = std::vector<float>(static_cast<std::size_t>(kFaceClasses) * 2 * kFeatures, 0.0f);
    std::vector<float> bias = std::vector<float>(kFaceClasses, 0.0f);

    // Adds coefficient × (mean over the region of channel) to class k's score.
    void addMean(int k, int firstRow, int lastRow, int channel, float coefficient)
    {
        const int cells = (lastRow - firstRow + 1) * 4;
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = 2; column <= 5; ++column)
                weights[static_cast<std::size_t>(k) * 2 * kFeatures + static_cast<std::size_t>((row * kGrid + column) * 3 + channel)] +=
                    coefficient / cells;
    }
};

enum { R = 0, G = 1, B = 2 };
enum { VALID = 0, HAND = 1, MASK = 2, SUNGLASSES = 3, COVER = 4 };

FaceLayer faceLayer()
{
    FaceLayer layer;
    // MASK: the lower face is bluer than red (a surgical mask; skin is always redder than blue).
    layer.addMean(MASK, 4, 5, B, 1.0f);
    layer.addMean(MASK, 4, 5, R, -1.0f);
    layer.bias[MASK] = 0.0f;
    // SUNGLASSES: the eye band is darker than 70 levels on average.
    for (int c : {R, G, B})
        layer.addMean(SUNGLASSES, 2, 2, c, -1.0f / 3);
    layer.bias[SUNGLASSES] = 70.0f;
    // COVER: the face is greener than the mean of red and blue by more than 5 levels.
    layer.addMean(COVER, 2, 5, G, 1.0f);
    layer.addMean(COVER, 2, 5, R, -0.5f);
    layer.addMean(COVER, 2, 5, B, -0.5f);
    layer.bias[COVER] = -5.0f;
    // HAND: the lower face is redder than blue by more than 150 levels (a hand close to the lens
    // in warm light is far more saturated than a face; the demo portrait's face is at 108).
    layer.addMean(HAND, 4, 5, R, 1.0f);
    layer.addMean(HAND, 4, 5, B, -1.0f);
    layer.bias[HAND] = -150.0f;
    return layer;
}

} // namespace

std::vector<std::uint8_t> cardModel(const std::vector<CardReference> &references)
{
    const CardLayer layer = cardLayer(references);
    return gridModel(kCardClasses, layer.weights, layer.bias,
                     "Demo card classifier: nearest reference picture on an 8x8 colour grid; not a trained model");
}

std::vector<float> cardScores(const std::vector<float> &features, const std::vector<CardReference> &references)
{
    const CardLayer layer = cardLayer(references);
    return apply(layer.weights, layer.bias, features);
}

std::vector<std::uint8_t> faceModel()
{
    const FaceLayer layer = faceLayer();
    return gridModel(kFaceClasses, layer.weights, layer.bias,
                     "Demo face-condition classifier: colour rules on an 8x8 grid; not a trained model");
}

std::vector<float> faceScores(const std::vector<float> &features)
{
    const FaceLayer layer = faceLayer();
    return apply(layer.weights, layer.bias, features);
}

std::string faceRuleText()
{
    return "VALID 0; MASK mean(B-R) over rows 4-5; SUNGLASSES 70 minus mean brightness of row 2; "
           "COVER mean(G-(R+B)/2) over rows 2-5 minus 5; HAND mean(R-B) over rows 4-5 minus 150 "
           "(8x8 grid, columns 2-5)";
}

} // namespace demo_models
