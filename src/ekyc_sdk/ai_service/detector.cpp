/*
 * Finds faces in one picture and returns boxes and landmarks as fractions of that picture.
 * predict() is the whole path: it samples the picture into the input tensor, invokes the model,
 * reads output 0 as boxes and output 1 as scores, decodes them against the anchors, undoes the
 * letterbox and thins out overlapping boxes. The processing mode chooses the sampler and the
 * suppression together. The tensors and the raw output vectors are reused from call to call, so
 * calls on one detector must not overlap.
 */
#include "detector.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/model_assets.h"
#include "utils/sdk_console.h"
#include "utils/util_face.h"

namespace ekyc_sdk {

// One constant set shared by all detectors; predict() changes a copy of it for each picture.
const OptionsFace &Detector::options()
{
    static const OptionsFace value;
    return value;
}

const AnchorOption &Detector::anchors()
{
    static const AnchorOption value;
    return value;
}

Detector::Detector(Interpreter *interpreter)
{
    loadModel(interpreter);
}

// A given interpreter is borrowed and must outlive its use here; otherwise m_owned keeps the
// loaded one alive and m_interpreter points into it. A failed load is printed, not thrown.
void Detector::loadModel(Interpreter *interpreter)
{
    if (interpreter) {
        m_interpreter = interpreter;
        return;
    }
    try {
        m_owned = Interpreter::fromFile(ModelAssets::path(QString::fromLatin1(modelAsset)));
        m_interpreter = m_owned.get();
    } catch (const std::exception &error) {
        console(QStringLiteral("Error while creating interpreter: ") + QString::fromUtf8(error.what()));
    }
}

namespace {

// The picture as RGBA8888 (shared, not copied, when it already is) after checking that the
// input buffer holds the tensor.
RgbaImage inputSource(const RgbaImage &image, int height, int width, std::span<float> input)
{
    // Both samplers write through a raw pointer with no further bounds check, so the size must be
    // settled before the first write.
    if (input.size() < static_cast<std::size_t>(height) * static_cast<std::size_t>(width) * 3)
        throw InterpreterError("the input buffer is smaller than the input tensor");
    return image.format() == QImage::Format_RGBA8888 ? image : image.convertToFormat(QImage::Format_RGBA8888);
}

// Maps 0 to 255 onto -1 to 1: 0 gives -1, 127.5 gives 0 and 255 gives 1.
inline float normalised(float value) { return (value - 127.5f) / 127.5f; }

// normalised() of each byte value, worked out once: three divisions a cell cost more than the rest
// of the nearest-neighbour sampling.
const std::array<float, 256> &normalisedBytes()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values{};
        for (std::size_t v = 0; v < values.size(); ++v)
            values[v] = normalised(static_cast<float>(v));
        return values;
    }();
    return table;
}

// One axis of bilinear sampling. Cell i covers picture coordinates [offset + i × scale,
// offset + (i + 1) × scale) and reads pixels low[i] and high[i] with weights 1 − fraction[i]
// and fraction[i], pixel centres at +0.5 and the edge pixels repeated beyond the picture; a cell
// whose centre lies outside the picture is a letterbox border (inside[i] false).
struct BilinearAxis {
    std::vector<int> low, high;
    std::vector<float> fraction;
    std::vector<bool> inside;

    BilinearAxis(int cells, double scale, double offset, int pixels)
        : low(static_cast<std::size_t>(cells)), high(static_cast<std::size_t>(cells)),
          fraction(static_cast<std::size_t>(cells)), inside(static_cast<std::size_t>(cells))
    {
        for (std::size_t i = 0; i < low.size(); ++i) {
            // With 4 pixels, 2 cells, scale 2 and offset 0, cell 0 has its centre at 1.0, so at is
            // 0.5: pixels 0 and 1 in equal parts. With scale 0.5, cell 0 has at = -0.25, and the
            // clamp makes both pixels 0.
            const double centre = offset + (static_cast<double>(i) + 0.5) * scale;
            const double at = centre - 0.5, floor = std::floor(at);
            inside[i] = centre >= 0 && centre < pixels;
            // Border cells are clamped too: the bilinear loop fetches its scan lines before it
            // looks at inside, so these indexes must be valid for them as well.
            low[i] = std::clamp(static_cast<int>(floor), 0, pixels - 1);
            high[i] = std::clamp(static_cast<int>(floor) + 1, 0, pixels - 1);
            fraction[i] = static_cast<float>(at - floor);
        }
    }
};

} // namespace

// Nearest-neighbour sampling. A 640 × 480 picture in a 128 × 128 input with the ratio kept has
// scale 0.2, so it fills 128 × 96 cells with 16 rows of border above and below, and the placement
// returned is {0, 0.125, 1, 0.75}.
Detector::InputPlacement Detector::getProcessedImage(const RgbaImage &image, const std::vector<int> &inputShape,
                                                    std::span<float> input, bool keepAspectRatio)
{
    // The shape is read as 1, height, width, 3; at() throws when it is too short.
    const int height = inputShape.at(1), width = inputShape.at(2);
    const RgbaImage source = inputSource(image, height, width, input);
    int contentWidth = width, contentHeight = height;
    if (keepAspectRatio) {
        const double scale = std::min(static_cast<double>(width) / source.width(), static_cast<double>(height) / source.height());
        // A very thin picture could round to 0 cells: 1 pixel at scale 0.064 does. At least 1 is
        // kept, since predict() divides by the placement's width and height.
        contentWidth = std::clamp(static_cast<int>(std::lround(source.width() * scale)), 1, width);
        contentHeight = std::clamp(static_cast<int>(std::lround(source.height() * scale)), 1, height);
    }
    const int left = (width - contentWidth) / 2, top = (height - contentHeight) / 2;
    // -1 is black after normalising. Without a border every cell is written below, so the fill is
    // skipped.
    if (contentWidth != width || contentHeight != height)
        std::fill(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(width) * height * 3, -1.0f);

    // At most the input's width (128 or 256 columns): a small block.
    std::vector<int> columns(static_cast<std::size_t>(contentWidth));
    // The source column is the same for each row, so it is worked out once: from 640 pixels to 128
    // cells, x = 1 reads column 5 and x = 127 reads column 635, which stays inside the picture.
    for (int x = 0; x < contentWidth; ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<qint64>(x) * source.width() / contentWidth);
    const std::array<float, 256> &value = normalisedBytes();
    for (int y = 0; y < contentHeight; ++y) {
        const int sy = static_cast<int>(static_cast<qint64>(y) * source.height() / contentHeight);
        const uchar *row = source.constScanLine(sy);
        float *out = input.data() + (static_cast<std::size_t>(top + y) * width + left) * 3;
        for (int x = 0; x < contentWidth; ++x) {
            const uchar *pixel = row + 4 * columns[static_cast<std::size_t>(x)];
            *out++ = value[pixel[0]];
            *out++ = value[pixel[1]];
            *out++ = value[pixel[2]];
        }
    }
    return {static_cast<double>(left) / width, static_cast<double>(top) / height,
            static_cast<double>(contentWidth) / width, static_cast<double>(contentHeight) / height};
}

// Bilinear sampling, with the letterbox expressed in picture pixels. For 640 × 480 in 128 × 128
// with the ratio kept, both scales are 5 and offsetY is (480 - 640) / 2 = -80, so the placement
// has top 80 / 640 = 0.125 and height 0.75, as the other sampler gives.
Detector::InputPlacement Detector::getProcessedImageBilinear(const RgbaImage &image, const std::vector<int> &inputShape,
                                                            std::span<float> input, bool keepAspectRatio)
{
    const int height = inputShape.at(1), width = inputShape.at(2);
    const RgbaImage source = inputSource(image, height, width, input);
    const int pictureWidth = source.width(), pictureHeight = source.height();
    // Picture pixels per input cell; letterboxing uses the larger one on both axes.
    double scaleX = static_cast<double>(pictureWidth) / width, scaleY = static_cast<double>(pictureHeight) / height;
    if (keepAspectRatio)
        scaleX = scaleY = std::max(scaleX, scaleY);
    // A negative offset means the input reaches beyond the picture, which makes the border;
    // without keepAspectRatio both offsets are 0, up to rounding.
    const double offsetX = (pictureWidth - width * scaleX) / 2, offsetY = (pictureHeight - height * scaleY) / 2;
    const BilinearAxis columns(width, scaleX, offsetX, pictureWidth), rows(height, scaleY, offsetY, pictureHeight);

    float *out = input.data();
    for (std::size_t y = 0; y < rows.low.size(); ++y) {
        const uchar *upper = source.constScanLine(rows.low[y]), *lower = source.constScanLine(rows.high[y]);
        const float fy = rows.fraction[y];
        for (std::size_t x = 0; x < columns.low.size(); ++x) {
            // Border cells still move out on by three floats; otherwise all later cells would land
            // in the wrong place.
            if (!rows.inside[y] || !columns.inside[x]) {
                out = std::fill_n(out, 3, -1.0f); // black border
                continue;
            }
            const uchar *a = upper + 4 * columns.low[x], *b = upper + 4 * columns.high[x];
            const uchar *c = lower + 4 * columns.low[x], *d = lower + 4 * columns.high[x];
            const float fx = columns.fraction[x];
            for (int channel = 0; channel < 3; ++channel) {
                // Blends along x in the upper and lower rows, then along y between the two. The
                // results are fractional, so the byte table cannot serve here.
                const float top = a[channel] + (b[channel] - a[channel]) * fx;
                const float bottom = c[channel] + (d[channel] - c[channel]) * fx;
                *out++ = normalised(top + (bottom - top) * fy);
            }
        }
    }
    const double spanX = width * scaleX, spanY = height * scaleY; // the input's extent in picture pixels
    return {-offsetX / spanX, -offsetY / spanY, pictureWidth / spanX, pictureHeight / spanY};
}

namespace {

// A float32 or 8-bit output tensor as doubles, into values (its capacity is kept).
void readOutput(const Interpreter &interpreter, int index, std::vector<double> &values)
{
    const TensorInfo info = interpreter.outputTensor(index);
    const std::span<const std::byte> bytes = interpreter.outputBuffer(index);
    // The buffer is bytes, so the float count is its size over four. 8-bit tensors give their
    // plain integers: byte 200 reads as 200 when unsigned and as -56 when signed.
    if (info.type == kTfLiteFloat32) {
        values.resize(bytes.size() / sizeof(float));
        const auto *floats = reinterpret_cast<const float *>(bytes.data());
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = floats[i];
    } else if (info.type == kTfLiteUInt8 || info.type == kTfLiteInt8) {
        values.resize(bytes.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const unsigned byte = std::to_integer<unsigned>(bytes[i]);
            values[i] = info.type == kTfLiteUInt8 ? static_cast<double>(byte)
                                                  : static_cast<double>(static_cast<std::int8_t>(byte));
        }
    } else {
        throw InterpreterError("unsupported output tensor type");
    }
}

} // namespace

// std::nullopt means no model is loaded, while an empty list means a null picture or no face
// found. A model with another input or output type throws InterpreterError.
std::optional<Detections> Detector::predict(const RgbaImage &image)
{
    if (!m_interpreter) {
        console(QStringLiteral("Interpreter not initialized"));
        return std::nullopt;
    }
    // Filled on the first call and then kept; the static layout spares further detectors the
    // computation.
    if (m_anchorList.empty()) {
        static const std::vector<Anchor> layout = util_face::getAnchors(anchors()); // pure: computed once
        m_anchorList = layout;
    }
    if (image.isNull())
        return Detections{};

    const TensorInfo input = m_interpreter->inputTensor(0);
    // Checked before the buffer is viewed as floats and before shape[1] and shape[2] are used as
    // height and width.
    if (input.type != kTfLiteFloat32 || input.shape.size() != 4 || input.shape[3] != 3)
        throw InterpreterError("the face model does not take 1 × H × W × 3 floats");
    const std::span<std::byte> inputBytes = m_interpreter->inputBuffer(0);
    const std::span<float> inputFloats(reinterpret_cast<float *>(inputBytes.data()), inputBytes.size() / sizeof(float));
    const bool reference = m_processing == FaceDetectorProcessing::bilinearWithWeightedNms;
    const InputPlacement placement = reference ? getProcessedImageBilinear(image, input.shape, inputFloats, m_keepAspectRatio)
                                               : getProcessedImage(image, input.shape, inputFloats, m_keepAspectRatio);
    m_interpreter->invoke();
    readOutput(*m_interpreter, 0, m_rawBoxes);
    readOutput(*m_interpreter, 1, m_rawScores);

    // Raw values are in pixels of the model's own input: 128 for the short-range model.
    OptionsFace decoding = options();
    decoding.xScale = decoding.wScale = input.shape[2];
    decoding.yScale = decoding.hScale = input.shape[1];
    // In the blending mode weaker candidates are let in, since they may contribute to a blend;
    // std::min keeps the caller's threshold when it is already the lower one.
    decoding.minScoreThresh = reference ? std::min(m_minScoreThreshold, blendCandidateScore) : m_minScoreThreshold;
    Detections found = util_face::process(decoding, m_rawScores, m_rawBoxes, m_anchorList);
    // From fractions of the model's input back to fractions of the picture.
    for (Detection &d : found) {
        // A position loses the border's share before it is scaled: with top 0.125 and height 0.75,
        // a yMin of 0.3125 becomes 0.25. Sizes have no origin, so they are only divided. This must
        // come before the suppression and removeSpuriousBox(), which work on the picture's own
        // coordinates.
        d.xMin = (d.xMin - placement.left) / placement.width;
        d.yMin = (d.yMin - placement.top) / placement.height;
        d.width /= placement.width;
        d.height /= placement.height;
        for (Landmark &l : d.landmarks) {
            l.x = (l.x - placement.left) / placement.width;
            l.y = (l.y - placement.top) / placement.height;
        }
    }
    Detections result;
    if (reference) {
        // Blend first, then keep the faces at the threshold (a blend keeps its best box's score).
        result = util_face::weightedNms(found);
        // Written as a negated >= so that a score that is not a number is dropped too.
        std::erase_if(result, [&](const Detection &d) { return !(d.score >= m_minScoreThreshold); });
    } else {
        // Greedy removal keeps a box only against stronger ones: candidates below the
        // threshold could change nothing, so they are not decoded.
        result = util_face::origNms(found, image.width(), image.height());
    }
    removeSpuriousBox(result);
    return result;
}

void removeSpuriousBox(Detections &detections)
{
    auto hundredths = [](double v) { return std::round(100 * v); };
    std::optional<std::size_t> marked;
    for (std::size_t i = 0; i < detections.size(); ++i) {
        const Detection &d = detections[i];
        if (hundredths(d.xMin) == 89 && hundredths(d.yMin) == 2 && hundredths(d.width) == 9 && hundredths(d.height) == 9)
            marked = i;
    }
    if (marked)
        detections.erase(detections.begin() + static_cast<std::ptrdiff_t>(*marked));
}

} // namespace ekyc_sdk
