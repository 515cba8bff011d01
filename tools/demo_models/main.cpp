// Writes the demo card and face-condition models and the demo pictures they classify.
//
//   ekyc-demo-models --models DIR --pictures DIR [--portrait FILE --second-portrait FILE] [--report]
//
// The models are valid TensorFlow Lite files with the contracts of the bank's models (input
// 1 × 224 × 224 × 3 float32 of raw 0–255 values, one float32 score per class) whose answer
// follows the simple rules of demo_rules.h. Before it finishes, the tool runs both models on the
// real runtime over every demo picture's guide window and fails if one is not classified as
// intended.
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "demo_pictures.h"
#include "demo_rules.h"
#include "image/image_utils.h"
#include "runtime/interpreter.h"

using namespace demo_models;

namespace {

const char *cardModelFile = "cardliveness_mymodel_12_mobilenetv2_26classes_finger_spotlight_04042022_1553.tflite";
const char *faceModelFile = "Faceliveness_mobilenetv2_0.25_mymodel_3_train_01042022_export_01042022.tflite";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QByteArray toBytes(const std::vector<std::uint8_t> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), static_cast<qsizetype>(v.size()));
}

// The model's answer for a window picture, fed as the classifiers feed it.
int classify(ekyc_sdk::Interpreter &model, const QImage &window, std::vector<float> *scores = nullptr)
{
    const QImage input = ekyc_sdk::ImageUtils::copyResize(window.convertToFormat(QImage::Format_RGBA8888), kInputSize, kInputSize);
    std::vector<float> pixels;
    pixels.reserve(kInputSize * kInputSize * 3);
    for (int y = 0; y < kInputSize; ++y) {
        const uchar *line = input.constScanLine(y);
        for (int x = 0; x < kInputSize; ++x)
            for (int c = 0; c < 3; ++c)
                pixels.push_back(line[4 * x + c]);
    }
    std::vector<float> out(model.outputTensor(0).byteSize / sizeof(float));
    const std::span<std::byte> outputs[] = {std::as_writable_bytes(std::span(out))};
    model.run(std::as_bytes(std::span(pixels)), outputs);
    int best = 0;
    for (int i = 1; i < static_cast<int>(out.size()); ++i)
        if (out[static_cast<std::size_t>(i)] > out[static_cast<std::size_t>(best)])
            best = i;
    if (scores)
        *scores = out;
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv); // fonts for the card texts
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption modelsOption(QStringLiteral("models"), QStringLiteral("Directory for the model files."), QStringLiteral("dir"));
    const QCommandLineOption picturesOption(QStringLiteral("pictures"), QStringLiteral("Directory for the demo pictures."), QStringLiteral("dir"));
    const QCommandLineOption portraitOption(QStringLiteral("portrait"), QStringLiteral("Portrait for the face pictures."), QStringLiteral("file"));
    const QCommandLineOption secondOption(QStringLiteral("second-portrait"), QStringLiteral("Second portrait (two-face picture)."), QStringLiteral("file"));
    const QCommandLineOption reportOption(QStringLiteral("report"), QStringLiteral("Print every picture's scores."));
    parser.addOptions({modelsOption, picturesOption, portraitOption, secondOption, reportOption});
    parser.process(app);
    if (!parser.isSet(modelsOption) || !parser.isSet(picturesOption)) {
        std::fprintf(stderr, "--models and --pictures are required\n");
        return 2;
    }
    const QDir models(parser.value(modelsOption)), pictures(parser.value(picturesOption));
    QDir().mkpath(models.path());
    QDir().mkpath(pictures.path());
    const bool report = parser.isSet(reportOption);

    // Card model: the references are the card pictures' own guide windows.
    const std::vector<DemoPicture> cards = cardScenes();
    std::vector<CardReference> references;
    for (const DemoPicture &picture : cards)
        if (picture.expectedClass != 0)
            references.push_back({picture.expectedClass,
                                  gridFeatures(ekyc_sdk::ImageUtils::cropImage(picture.scene.convertToFormat(QImage::Format_RGBA8888), cardScreenConfig()))});
    const QByteArray cardBytes = toBytes(cardModel(references));
    const QByteArray faceBytes = toBytes(faceModel());
    if (!writeFile(models.filePath(QString::fromLatin1(cardModelFile)), cardBytes)
        || !writeFile(models.filePath(QString::fromLatin1(faceModelFile)), faceBytes))
        return 1;

    const std::vector<DemoPicture> faces = faceScenes(parser.value(portraitOption), parser.value(secondOption));
    if (faces.empty())
        std::fprintf(stderr, "ekyc-demo-models: no portrait given or readable; face pictures skipped\n");

    auto cardModelRuntime = ekyc_sdk::Interpreter::fromBuffer(cardBytes);
    auto faceModelRuntime = ekyc_sdk::Interpreter::fromBuffer(faceBytes);
    int failures = 0;
    auto check = [&](const DemoPicture &picture, ekyc_sdk::Interpreter &model, const ekyc_sdk::SdkConfig &config) {
        if (!picture.scene.convertToFormat(QImage::Format_RGB888).save(pictures.filePath(picture.fileName))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(picture.fileName));
            ++failures;
        }
        const QImage window = ekyc_sdk::ImageUtils::cropImage(picture.scene.convertToFormat(QImage::Format_RGBA8888), config);
        std::vector<float> scores;
        const int got = classify(model, window, &scores);
        if (report) {
            std::printf("%-28s expected %2d got %2d:", qPrintable(picture.fileName), picture.expectedClass, got);
            for (std::size_t i = 0; i < scores.size() && i < 6; ++i)
                std::printf(" %.1f", double(scores[i]));
            std::printf("\n");
        }
        if (picture.expectedClass >= 0 && got != picture.expectedClass) {
            std::fprintf(stderr, "%s: the demo model answers %d instead of %d\n", qPrintable(picture.fileName), got,
                         picture.expectedClass);
            ++failures;
        }
    };
    for (const DemoPicture &picture : cards)
        check(picture, *cardModelRuntime, cardScreenConfig());
    for (const DemoPicture &picture : faces)
        check(picture, *faceModelRuntime, faceScreenConfig());
    return failures == 0 ? 0 : 1;
}
