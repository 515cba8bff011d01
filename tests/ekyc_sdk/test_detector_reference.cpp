#include <QtTest>

#include "ai_service/detector.h"
#include "reference_faces.h"
#include "utils/sdk_config.h"

using namespace ekyc_sdk;
using test::FaceAgreement;

Q_DECLARE_METATYPE(ekyc_sdk::FaceDetectorProcessing)

// The detector in both processing modes against the reference pipeline's answers on the
// sample pictures: same faces at the reference's score threshold, and how far boxes, landmarks
// and scores lie from the reference's.
class TestDetectorReference : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void agreesWithTheReference_data();
    void agreesWithTheReference();
    void bilinearSamplingOfALetterboxedPicture();
    void bilinearSamplingRepeatsTheEdgePixels();
    void processingFromTheSetting_data();
    void processingFromTheSetting();

private:
    std::vector<test::ReferencePicture> m_sample;
};

void TestDetectorReference::initTestCase()
{
    m_sample = test::loadReferenceSample();
    QCOMPARE(m_sample.size(), std::size_t(11));
    for (const test::ReferencePicture &picture : m_sample)
        QVERIFY2(!picture.image.isNull(), qPrintable(picture.file));
}

void TestDetectorReference::agreesWithTheReference_data()
{
    QTest::addColumn<FaceDetectorProcessing>("processing");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<double>("minIou");
    QTest::addColumn<double>("maxKeypointShift");
    QTest::addColumn<double>("maxScoreDifference");
    // Bilinear sampling with weighted blending is the reference's own processing: it agrees to
    // rounding. Nearest-neighbour sampling with hard removal moves landmarks and scores by what it
    // really does on these pictures (docs/models.md has the figures).
    QTest::newRow("bilinearWithWeightedNms at 0.5")
        << FaceDetectorProcessing::bilinearWithWeightedNms << 0.5 << 0.995 << 0.002 << 0.001;
    QTest::newRow("nearestWithHardNms at 0.5") << FaceDetectorProcessing::nearestWithHardNms << 0.5 << 0.7 << 0.3 << 0.1;
    // At the module's own threshold the reference's faces are its faces scoring 0.8 or more,
    // each blended with its neighbours from 0.5 on: a face whose neighbours score 0.5–0.8 must
    // come out where the reference puts it, not shifted towards its stronger neighbours alone.
    QTest::newRow("bilinearWithWeightedNms at 0.8")
        << FaceDetectorProcessing::bilinearWithWeightedNms << 0.8 << 0.99 << 0.005 << 0.001;
}

void TestDetectorReference::agreesWithTheReference()
{
    QFETCH(FaceDetectorProcessing, processing);
    QFETCH(double, threshold);
    QFETCH(double, minIou);
    QFETCH(double, maxKeypointShift);
    QFETCH(double, maxScoreDifference);
    Detector detector;
    QVERIFY(detector.isLoaded());
    detector.setProcessing(processing);
    detector.setMinScoreThreshold(threshold);
    std::vector<double> ious, shifts, scores;
    int strongFaces = 0, strongKept = 0;
    for (const test::ReferencePicture &picture : m_sample) {
        const Detections reference = test::facesScoring(picture.faces, threshold);
        const Detections found = *detector.predict(picture.image);
        const QString where = picture.file + QStringLiteral(": ");
        QVERIFY2(found.size() == reference.size(),
                 qPrintable(where + QStringLiteral("%1 faces, the reference %2").arg(found.size()).arg(reference.size())));
        const std::vector<int> match = test::matchFaces(found, reference);
        for (std::size_t r = 0; r < reference.size(); ++r) {
            QVERIFY2(match[r] >= 0, qPrintable(where + QStringLiteral("reference face %1 not found").arg(r)));
            const Detection &face = found[static_cast<std::size_t>(match[r])];
            const FaceAgreement a = test::compareFaces(face, reference[r], picture.image.width(), picture.image.height());
            qInfo("%s face %zu: IoU %.4f, keypoints %.4f of the width, score %.4f (reference %.4f)", qPrintable(picture.file),
                  r, a.iou, a.keypointShift, face.score, reference[r].score);
            QVERIFY2(a.iou >= minIou, qPrintable(where + QStringLiteral("IoU %1").arg(a.iou)));
            QVERIFY2(a.keypointShift <= maxKeypointShift, qPrintable(where + QStringLiteral("keypoints %1").arg(a.keypointShift)));
            QVERIFY2(a.scoreDifference <= maxScoreDifference, qPrintable(where + QStringLiteral("score %1").arg(a.scoreDifference)));
            ious.push_back(1 - a.iou);
            shifts.push_back(a.keypointShift);
            scores.push_back(a.scoreDifference);
            if (reference[r].score >= 0.8) {
                ++strongFaces;
                strongKept += face.score >= 0.8;
            }
        }
    }
    qInfo("%s at %.2f on %zu faces: 1 − IoU median %.4f max %.4f; keypoints median %.4f max %.4f of the face width; "
          "score median %.4f max %.4f; %d of %d faces the reference scores ≥ 0.8 stay ≥ 0.8",
          qPrintable(faceDetectorProcessingName(processing)), threshold, shifts.size(), test::median(ious),
          *std::max_element(ious.begin(), ious.end()), test::median(shifts), *std::max_element(shifts.begin(), shifts.end()),
          test::median(scores), *std::max_element(scores.begin(), scores.end()), strongKept, strongFaces);
}

namespace {

RgbaImage horizontalRamp(int width, int height)
{
    RgbaImage picture(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgba(x, 255 - x, 7, 255));
    return picture;
}

float normalised(double value) { return static_cast<float>((value - 127.5) / 127.5); }

} // namespace

// 256 × 128 into 128 × 128: two picture pixels per cell, the picture in rows 32..95 and black
// rows above and below; each cell is the mean of the two pixels it straddles.
void TestDetectorReference::bilinearSamplingOfALetterboxedPicture()
{
    std::vector<float> input(128 * 128 * 3, 99.0f);
    const Detector::InputPlacement placement =
        Detector::getProcessedImageBilinear(horizontalRamp(256, 128), {1, 128, 128, 3}, input);
    QCOMPARE(placement.left, 0.0);
    QCOMPARE(placement.top, 0.25);
    QCOMPARE(placement.width, 1.0);
    QCOMPARE(placement.height, 0.5);
    auto at = [&](int x, int y, int channel) { return input[(static_cast<std::size_t>(y) * 128 + x) * 3 + channel]; };
    for (int y : {0, 31, 96, 127})
        QCOMPARE(at(40, y, 0), -1.0f);
    for (int y : {32, 64, 95}) {
        for (int x : {0, 1, 63, 127}) {
            QCOMPARE(at(x, y, 0), normalised(2 * x + 0.5));
            QCOMPARE(at(x, y, 1), normalised(255 - (2 * x + 0.5)));
            QCOMPARE(at(x, y, 2), normalised(7));
        }
    }
}

// 64 × 64 into 128 × 128: half a pixel per cell. The outer cells' centres lie a quarter pixel
// from the edge, where the edge pixel is repeated instead of blending towards black.
void TestDetectorReference::bilinearSamplingRepeatsTheEdgePixels()
{
    std::vector<float> input(128 * 128 * 3);
    Detector::getProcessedImageBilinear(horizontalRamp(64, 64), {1, 128, 128, 3}, input);
    auto red = [&](int x) { return input[(static_cast<std::size_t>(60) * 128 + x) * 3]; };
    QCOMPARE(red(0), normalised(0));
    QCOMPARE(red(127), normalised(63));
    QCOMPARE(red(1), normalised(0.25)); // centre at 0.75 − 0.5 between pixels 0 and 1
    QCOMPARE(red(2), normalised(0.75));
}

void TestDetectorReference::processingFromTheSetting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<FaceDetectorProcessing>("processing");
    QTest::addColumn<bool>("warns");
    QTest::newRow("absent") << "" << FaceDetectorProcessing::nearestWithHardNms << false;
    QTest::newRow("nearest") << "nearestWithHardNms" << FaceDetectorProcessing::nearestWithHardNms << false;
    QTest::newRow("bilinear") << "bilinearWithWeightedNms" << FaceDetectorProcessing::bilinearWithWeightedNms << false;
    QTest::newRow("unknown") << "bilinear" << FaceDetectorProcessing::nearestWithHardNms << true;
}

void TestDetectorReference::processingFromTheSetting()
{
    QFETCH(QString, value);
    QFETCH(FaceDetectorProcessing, processing);
    QFETCH(bool, warns);
    if (warns)
        QTest::ignoreMessage(QtInfoMsg, "Unknown face detection processing \"bilinear\", using nearestWithHardNms");
    QCOMPARE(faceDetectorProcessingFromSetting(value), processing);
    QCOMPARE(SdkConfig().faceDetectorProcessing, FaceDetectorProcessing::nearestWithHardNms);
}

QTEST_GUILESS_MAIN(TestDetectorReference)
#include "test_detector_reference.moc"
