/*
 * Runs a detector on still pictures and checks the returned boxes, landmarks and scores against
 * positions measured beforehand. Coordinates are fractions of the picture's width and height, so
 * one tolerance serves pictures of different sizes. Later tests build their own scenes by painting
 * the portraits into larger images, and one sends its scene through the YUV conversion and the
 * window crop first. The result is an optional list: an empty list means no face, and no value
 * means the detector has no model to run.
 */
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "ai_service/detector.h"
#include "frame_builders.h"
#include "runtime/model_assets.h"

using namespace ekyc_sdk;

namespace {

const QString astronaut = QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/astronaut.png");
const QString hopper = QStringLiteral("/usr/share/doc/facedetect/examples/grace_hopper_512x512.jpg");
const QString coffee = QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/coffee.png");
const QString iceBlock = QStringLiteral("/usr/share/doc/facedetect/examples/640px-IceBlockNearJoekullsarlon.jpg");

// A file that cannot be read gives a null QImage, and converting that gives a null image again,
// with no error raised. The detector answers a null image with an empty list, so the tests that
// expect no face would pass without their pictures; initTestCase() checks the files first for that
// reason.
RgbaImage load(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGBA8888);
}

} // namespace

// The real detector, on the real runtime, on real photographs from Debian packages.
class TestDetector : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs a slot with the one of the same name plus _data and runs the test once per
    // row, so both must be renamed together.
    void findsOneFaceInThePortraits_data();
    void findsOneFaceInThePortraits();
    void findsNoFaceWithoutPeople_data();
    void findsNoFaceWithoutPeople();
    void findsTheFaceThroughACameraFrameAndTheGuideWindow();
    void findsTwoFacesSideBySide();
    void withoutAModelPrintsAndYieldsNothing();
};

void TestDetector::initTestCase()
{
    for (const QString &path : {astronaut, hopper, coffee, iceBlock})
        QVERIFY2(QFile::exists(path), qPrintable(path + " missing: run scripts/install-deps.sh"));
}

void TestDetector::findsOneFaceInThePortraits_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRectF>("face"); // where the face is, measured on the picture by eye, in fractions
    QTest::newRow("astronaut") << astronaut << QRectF(0.33, 0.15, 0.21, 0.21);
    QTest::newRow("Grace Hopper") << hopper << QRectF(0.32, 0.24, 0.40, 0.40);
}

void TestDetector::findsOneFaceInThePortraits()
{
    QFETCH(QString, path);
    QFETCH(QRectF, face);
    Detector detector;
    const std::optional<Detections> found = detector.predict(load(path));
    QVERIFY(found.has_value());
    QCOMPARE(found->size(), std::size_t(1));
    const Detection &d = found->front();
    QVERIFY(d.score >= 0.8 && d.score <= 1.0);
    const QRectF box(d.xMin, d.yMin, d.width, d.height);
    const double tolerance = 0.05;
    // Only the centre and the width are compared. For Grace Hopper the centre must lie within 0.05
    // of (0.32 + 0.20, 0.24 + 0.20) = (0.52, 0.44) and the width within 0.05 of 0.40.
    QVERIFY2(std::abs(box.center().x() - face.center().x()) < tolerance
                 && std::abs(box.center().y() - face.center().y()) < tolerance
                 && std::abs(box.width() - face.width()) < tolerance,
             qPrintable(QStringLiteral("box %1 %2 %3 %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    // Six landmarks in the model's order: the person's right eye is left in the picture, the
    // nose between the eyes, the mouth below the nose, the ears outside the eyes.
    QCOMPARE(d.landmarks.size(), std::size_t(6));
    const auto &L = d.landmarks;
    QVERIFY(L[0].x < L[2].x && L[2].x < L[1].x);
    QVERIFY(L[3].y > L[2].y && L[2].y > L[0].y);
    QVERIFY(L[4].x < L[0].x && L[5].x > L[1].x);
    for (const Landmark &l : L)
        QVERIFY(box.adjusted(-0.02, -0.02, 0.02, 0.02).contains(QPointF(l.x, l.y)));
}

void TestDetector::findsNoFaceWithoutPeople_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("coffee") << coffee;
    QTest::newRow("ice block") << iceBlock;
}

void TestDetector::findsNoFaceWithoutPeople()
{
    QFETCH(QString, path);
    Detector detector;
    const std::optional<Detections> found = detector.predict(load(path));
    QVERIFY(found.has_value()); // an empty list, not "nothing"
    QVERIFY(found->empty());
    QVERIFY(detector.predict(RgbaImage())->empty());
}

// The portrait pasted into a 720 × 1280 camera frame where a 390 × 844 screen's face window
// shows it, converted from YUV, then detected on the whole frame and on the window crop.
void TestDetector::findsTheFaceThroughACameraFrameAndTheGuideWindow()
{
    QImage scene(720, 1280, QImage::Format_RGB888);
    scene.fill(QColor(90, 110, 100));
    {
        // The inner scope ends the painter before the scene is converted, so painting is finished
        // when the pixels are read.
        QPainter painter(&scene);
        painter.drawImage(QRect(104, 380, 512, 512), QImage(hopper));
    }
    const RgbaImage frame = ImageUtils::convertYUV420ToImage(test::yuvFrameFromImage(scene));
    Detector detector;
    const Detections whole = *detector.predict(frame);
    QCOMPARE(whole.size(), std::size_t(1));
    SdkConfig config;
    config.screenSize = QSizeF(390, 844);
    config.maskView = {0, 173, 390, 844 - 346};
    // The screen's 844 units span the frame's 1280 rows, about 1.517 pixels per unit. The window
    // is therefore 390 × 1.517 ≈ 591 pixels wide and starts at about (720 − 591) / 2 ≈ 64, the two
    // numbers used in the check below.
    const RgbaImage window = ImageUtils::cropImage(frame, config);
    const Detections inWindow = *detector.predict(window);
    QCOMPARE(inWindow.size(), std::size_t(1));
    // Same face, in the window's own fractions: x = (0.52 × 512 + 104 − 64) / 591.
    QVERIFY(std::abs(inWindow[0].xMin + inWindow[0].width / 2 - (0.52 * 512 + 104 - 64) / 591.0) < 0.05);
}

void TestDetector::findsTwoFacesSideBySide()
{
    QImage pair(1024, 512, QImage::Format_RGBA8888);
    {
        QPainter painter(&pair);
        painter.drawImage(QRect(0, 0, 512, 512), QImage(hopper));
        // Enlarging the 312-pixel cut-out to 512 makes the astronaut's face about 0.21 × 512 × 512
        // / 312 ≈ 176 pixels wide, close to Hopper's 205.
        painter.drawImage(QRect(512, 0, 512, 512), QImage(astronaut).copy(100, 0, 312, 312)); // the astronaut's head
    }
    const Detections found = *Detector().predict(pair);
    QCOMPARE(found.size(), std::size_t(2));
    QVERIFY(found[0].score >= found[1].score);
}

void TestDetector::withoutAModelPrintsAndYieldsNothing()
{
    QTemporaryDir empty;
    // The directory has to change before the detector is constructed, because loading happens
    // there. It is set back straight afterwards for later detectors, and this one still stays
    // without a model.
    ModelAssets::setModelsDirectory(empty.path());
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Error while creating interpreter: .*face_detection_back.tflite")));
    Detector detector;
    ModelAssets::setModelsDirectory(QString());
    QVERIFY(!detector.isLoaded());
    QTest::ignoreMessage(QtInfoMsg, "Interpreter not initialized");
    QVERIFY(!detector.predict(load(hopper)).has_value());
}

QTEST_GUILESS_MAIN(TestDetector)
#include "test_detector.moc"
