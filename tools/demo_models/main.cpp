// Writes the demo card and face-condition models and every demo picture: the analysis package's
// fixtures, which the models classify, and the simulated camera's scene pictures.
//
//   ekyc-demo-models --models DIR --pictures DIR --scenes DIR
//                    --portrait FILE --astronaut FILE --landscape FILE [--report]
//
// The models are valid TensorFlow Lite files with the contracts of the bank's models (input
// 1 × 224 × 224 × 3 float32 of raw 0–255 values, one float32 score per class) whose answer
// follows the simple rules of demo_rules.h. Before it finishes, the tool runs both models on the
// real runtime over every fixture's guide window and fails if one is not classified as intended.
// (The scene pictures are checked through the camera and the whole analysis path by
// ekyc-scene-check.)
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "demo_rules.h"
#include "demo_set.h"
#include "image/image_utils.h"
#include "runtime/interpreter.h"
#include "scene_set.h"
#include "screen_geometry.h"

using namespace demo_models;
using demo_pictures::DemoPicture;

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

bool writePicture(const QDir &dir, const QString &name, const QImage &picture)
{
    if (picture.convertToFormat(QImage::Format_RGB888).save(dir.filePath(name)))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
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

QImage window(const QImage &picture, const ekyc_sdk::SdkConfig &config)
{
    return ekyc_sdk::ImageUtils::cropImage(picture.convertToFormat(QImage::Format_RGBA8888), config);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv); // fonts for the card texts
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption modelsOption(QStringLiteral("models"), QStringLiteral("Directory for the model files."), QStringLiteral("dir"));
    const QCommandLineOption picturesOption(QStringLiteral("pictures"), QStringLiteral("Directory for the fixtures."), QStringLiteral("dir"));
    const QCommandLineOption scenesOption(QStringLiteral("scenes"), QStringLiteral("Directory for the scene pictures."), QStringLiteral("dir"));
    const QCommandLineOption portraitOption(QStringLiteral("portrait"), QStringLiteral("The fixtures' portrait."), QStringLiteral("file"));
    const QCommandLineOption astronautOption(QStringLiteral("astronaut"), QStringLiteral("The scenes' portrait."), QStringLiteral("file"));
    const QCommandLineOption landscapeOption(QStringLiteral("landscape"), QStringLiteral("A landscape with nobody in it."), QStringLiteral("file"));
    const QCommandLineOption reportOption(QStringLiteral("report"), QStringLiteral("Print every fixture's scores."));
    parser.addOptions({modelsOption, picturesOption, scenesOption, portraitOption, astronautOption, landscapeOption, reportOption});
    parser.process(app);
    for (const auto *required : {&modelsOption, &picturesOption, &scenesOption, &portraitOption, &astronautOption, &landscapeOption})
        if (!parser.isSet(*required)) {
            std::fprintf(stderr, "--%s is required\n", qPrintable(required->names().first()));
            return 2;
        }
    demo_pictures::Photos photos;
    // Where the faces are in the two 512 × 512 portraits.
    photos.portrait = {demo_pictures::readPhoto(parser.value(portraitOption)), {0.52, 0.44}, 0.40};
    photos.astronaut = {demo_pictures::readPhoto(parser.value(astronautOption)), {224 / 512.0, 128 / 512.0}, 100 / 512.0};
    photos.landscape = demo_pictures::readPhoto(parser.value(landscapeOption));
    for (const auto *option : {&portraitOption, &astronautOption, &landscapeOption})
        if (demo_pictures::readPhoto(parser.value(*option)).isNull()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(parser.value(*option)));
            return 1;
        }
    const QDir models(parser.value(modelsOption)), pictures(parser.value(picturesOption)), scenes(parser.value(scenesOption));
    for (const QDir &dir : {models, pictures, scenes})
        QDir().mkpath(dir.path());
    const bool report = parser.isSet(reportOption);

    // Card model: the references are the card fixtures' own guide windows.
    const auto cardConfig = demo_pictures::cardScreenConfig(demo_pictures::kFixtureScreen);
    const auto faceConfig = demo_pictures::faceScreenConfig(demo_pictures::kFixtureScreen);
    const std::vector<DemoPicture> cards = demo_pictures::cardFixtures();
    std::vector<CardReference> references;
    for (const DemoPicture &picture : cards)
        if (picture.expectedClass != 0)
            references.push_back({picture.expectedClass, gridFeatures(window(picture.picture, cardConfig))});
    const QByteArray cardBytes = toBytes(cardModel(references));
    const QByteArray faceBytes = toBytes(faceModel());
    if (!writeFile(models.filePath(QString::fromLatin1(cardModelFile)), cardBytes)
        || !writeFile(models.filePath(QString::fromLatin1(faceModelFile)), faceBytes))
        return 1;

    auto cardModelRuntime = ekyc_sdk::Interpreter::fromBuffer(cardBytes);
    auto faceModelRuntime = ekyc_sdk::Interpreter::fromBuffer(faceBytes);
    int failures = 0;
    auto check = [&](const DemoPicture &picture, ekyc_sdk::Interpreter &model, const ekyc_sdk::SdkConfig &config) {
        if (!writePicture(pictures, picture.fileName, picture.picture))
            ++failures;
        std::vector<float> scores;
        const int got = classify(model, window(picture.picture, config), &scores);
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
        check(picture, *cardModelRuntime, cardConfig);
    for (const DemoPicture &picture : demo_pictures::faceFixtures(photos))
        check(picture, *faceModelRuntime, faceConfig);

    for (const auto &scene : demo_pictures::scenePictures(photos)) {
        if (!writePicture(scenes, scene.fileName, scene.picture))
            ++failures;
        if (report)
            std::printf("%-28s %s\n", qPrintable(scene.fileName), qPrintable(scene.shows));
    }
    return failures == 0 ? 0 : 1;
}
