/*
 * Turns a picture into class scores with one model run. load sets the interpreter that classify
 * uses; classify fills input tensor 0 in place through toInputTensor, invokes the model and copies
 * output tensor 0 out. The input shape is read at the first classification and kept from then on.
 * Without a model the result is std::nullopt, while a null picture or an unsuitable tensor throws
 * InterpreterError.
 */
#include "image_classifier.h"

#include <QDateTime>

#include "runtime/model_assets.h"
#include "utils/sdk_console.h"

namespace ekyc_sdk {

namespace {

// Whole milliseconds as seconds, the way the timing lines print them ("0.004", "0.0").
QString seconds(qint64 milliseconds)
{
    // The 'g' format drops trailing zeros, so 2000 ms comes out as "2" and needs the ".0" added
    // below; 1500 ms is already "1.5".
    QString text = QString::number(static_cast<double>(milliseconds) / 1000.0, 'g', 12);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

void ImageClassifier::load(Interpreter *interpreter, const char *assetName)
{
    // An adopted interpreter is only pointed to, not owned, so it has to outlive this object's
    // classifications.
    if (interpreter) {
        m_interpreter = interpreter;
        return;
    }
    // A failed load does not throw: on a first load m_interpreter stays null, isLoaded() is false
    // and classify gives std::nullopt.
    try {
        m_owned = Interpreter::fromFile(ModelAssets::path(QString::fromLatin1(assetName)));
        m_interpreter = m_owned.get();
    } catch (const std::exception &error) {
        console(QStringLiteral("Error while creating interpreter: ") + QString::fromUtf8(error.what()));
    }
}

void ImageClassifier::toInputTensor(const RgbaImage &image, int height, int width, std::span<float> input)
{
    if (input.size() < static_cast<std::size_t>(height) * static_cast<std::size_t>(width) * 3)
        throw InterpreterError("the input buffer is smaller than the input tensor");
    // The byte reads below count on four bytes per pixel in the order R, G, B, A.
    const RgbaImage source = image.format() == QImage::Format_RGBA8888 ? image : image.convertToFormat(QImage::Format_RGBA8888);
    std::vector<int> columns(static_cast<std::size_t>(width));
    // The source columns are worked out once and reused for all rows. The division rounds down, so
    // an index stays below the source width: from 640 pixels to 224 cells, the last cell takes 223
    // × 640 ÷ 224 = 637. The 64-bit product cannot overflow.
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<qint64>(x) * source.width() / width);
    float *out = input.data();
    for (int y = 0; y < height; ++y) {
        const uchar *row = source.constScanLine(static_cast<int>(static_cast<qint64>(y) * source.height() / height));
        for (int x = 0; x < width; ++x) {
            const uchar *pixel = row + 4 * columns[static_cast<std::size_t>(x)];
            *out++ = pixel[0];
            *out++ = pixel[1];
            *out++ = pixel[2];
        }
    }
}

std::optional<std::vector<float>> ImageClassifier::classify(const RgbaImage &image, bool logTimings)
{
    if (!m_interpreter) {
        console(QStringLiteral("Interpreter not initialized"));
        return std::nullopt;
    }
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    // Checked before the first write, because the tensor's bytes are filled as floats, three per
    // cell.
    if (m_inputShape.empty()) {
        const TensorInfo input = m_interpreter->inputTensor(0);
        if (input.type != kTfLiteFloat32 || input.shape.size() != 4 || input.shape[3] != 3)
            throw InterpreterError("the classifier does not take 1 × H × W × 3 floats");
        m_inputShape = input.shape;
    }
    // A null picture has no rows for toInputTensor to read.
    if (image.isNull())
        throw InterpreterError("no picture to classify");
    const std::span<std::byte> inputBytes = m_interpreter->inputBuffer(0);
    toInputTensor(image, m_inputShape[1], m_inputShape[2],
                  std::span<float>(reinterpret_cast<float *>(inputBytes.data()), inputBytes.size() / sizeof(float)));
    const TensorInfo output = m_interpreter->outputTensor(0);
    if (output.type != kTfLiteFloat32)
        throw InterpreterError("the classifier's scores are not 32-bit floats");
    if (logTimings) {
        console(QStringLiteral("tensor output = ") + tensorShapeText(m_inputShape));
        console(QStringLiteral("preprocess time for recog: ") + seconds(QDateTime::currentMSecsSinceEpoch() - started));
        console(QStringLiteral("interpreter"));
    }
    const qint64 runStarted = QDateTime::currentMSecsSinceEpoch();
    m_interpreter->invoke();
    if (logTimings)
        console(QStringLiteral("Recog time: ") + seconds(QDateTime::currentMSecsSinceEpoch() - runStarted));
    // The span only views the tensor's memory; the copy keeps the scores valid after the next run.
    const std::span<const std::byte> bytes = m_interpreter->outputBuffer(0);
    const auto *floats = reinterpret_cast<const float *>(bytes.data());
    return std::vector<float>(floats, floats + bytes.size() / sizeof(float));
}

} // namespace ekyc_sdk
