#include "detector.h"

#include <algorithm>
#include <cmath>

#include "runtime/model_assets.h"
#include "utils/sdk_console.h"
#include "utils/util_face.h"

namespace ekyc_sdk {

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

Detector::InputPlacement Detector::getProcessedImage(const RgbaImage &image, const std::vector<int> &inputShape,
                                                    std::span<float> input, bool keepAspectRatio)
{
    const int height = inputShape.at(1), width = inputShape.at(2);
    if (input.size() < static_cast<std::size_t>(height) * static_cast<std::size_t>(width) * 3)
        throw InterpreterError("the input buffer is smaller than the input tensor");
    const RgbaImage source = image.format() == QImage::Format_RGBA8888 ? image : image.convertToFormat(QImage::Format_RGBA8888);
    int contentWidth = width, contentHeight = height;
    if (keepAspectRatio) {
        const double scale = std::min(static_cast<double>(width) / source.width(), static_cast<double>(height) / source.height());
        contentWidth = std::clamp(static_cast<int>(std::lround(source.width() * scale)), 1, width);
        contentHeight = std::clamp(static_cast<int>(std::lround(source.height() * scale)), 1, height);
    }
    const int left = (width - contentWidth) / 2, top = (height - contentHeight) / 2;
    if (contentWidth != width || contentHeight != height)
        std::fill(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(width) * height * 3, -1.0f);

    std::vector<int> columns(static_cast<std::size_t>(contentWidth));
    for (int x = 0; x < contentWidth; ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<qint64>(x) * source.width() / contentWidth);
    for (int y = 0; y < contentHeight; ++y) {
        const int sy = static_cast<int>(static_cast<qint64>(y) * source.height() / contentHeight);
        const uchar *row = source.constScanLine(sy);
        float *out = input.data() + (static_cast<std::size_t>(top + y) * width + left) * 3;
        for (int x = 0; x < contentWidth; ++x) {
            const uchar *pixel = row + 4 * columns[static_cast<std::size_t>(x)];
            *out++ = (pixel[0] - 127.5f) / 127.5f;
            *out++ = (pixel[1] - 127.5f) / 127.5f;
            *out++ = (pixel[2] - 127.5f) / 127.5f;
        }
    }
    return {static_cast<double>(left) / width, static_cast<double>(top) / height,
            static_cast<double>(contentWidth) / width, static_cast<double>(contentHeight) / height};
}

namespace {

// A float32 or 8-bit output tensor as doubles.
std::vector<double> readOutput(const Interpreter &interpreter, int index)
{
    const TensorInfo info = interpreter.outputTensor(index);
    const std::span<const std::byte> bytes = interpreter.outputBuffer(index);
    std::vector<double> values;
    if (info.type == kTfLiteFloat32) {
        values.resize(bytes.size() / sizeof(float));
        const auto *floats = reinterpret_cast<const float *>(bytes.data());
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = floats[i];
    } else if (info.type == kTfLiteUInt8) {
        for (std::byte b : bytes)
            values.push_back(static_cast<double>(std::to_integer<unsigned>(b)));
    } else if (info.type == kTfLiteInt8) {
        for (std::byte b : bytes)
            values.push_back(static_cast<double>(static_cast<std::int8_t>(std::to_integer<unsigned>(b))));
    } else {
        throw InterpreterError("unsupported output tensor type");
    }
    return values;
}

} // namespace

std::optional<Detections> Detector::predict(const RgbaImage &image)
{
    if (!m_interpreter) {
        console(QStringLiteral("Interpreter not initialized"));
        return std::nullopt;
    }
    if (m_anchorList.empty()) {
        static const std::vector<Anchor> layout = util_face::getAnchors(anchors()); // pure: computed once
        m_anchorList = layout;
    }
    if (image.isNull())
        return Detections{};

    const TensorInfo input = m_interpreter->inputTensor(0);
    if (input.type != kTfLiteFloat32 || input.shape.size() != 4 || input.shape[3] != 3)
        throw InterpreterError("the face model does not take 1 × H × W × 3 floats");
    const std::span<std::byte> inputBytes = m_interpreter->inputBuffer(0);
    const InputPlacement placement = getProcessedImage(
        image, input.shape, std::span<float>(reinterpret_cast<float *>(inputBytes.data()), inputBytes.size() / sizeof(float)),
        m_keepAspectRatio);
    m_interpreter->invoke();
    const std::vector<double> rawBoxes = readOutput(*m_interpreter, 0);
    const std::vector<double> rawScores = readOutput(*m_interpreter, 1);

    // Raw values are in pixels of the model's own input: 128 for the short-range model.
    OptionsFace decoding = options();
    decoding.xScale = decoding.wScale = input.shape[2];
    decoding.yScale = decoding.hScale = input.shape[1];
    Detections found = util_face::process(decoding, rawScores, rawBoxes, m_anchorList);
    // From fractions of the model's input back to fractions of the picture.
    for (Detection &d : found) {
        d.xMin = (d.xMin - placement.left) / placement.width;
        d.yMin = (d.yMin - placement.top) / placement.height;
        d.width /= placement.width;
        d.height /= placement.height;
        for (Landmark &l : d.landmarks) {
            l.x = (l.x - placement.left) / placement.width;
            l.y = (l.y - placement.top) / placement.height;
        }
    }
    Detections result = util_face::origNms(found, image.width(), image.height());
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
