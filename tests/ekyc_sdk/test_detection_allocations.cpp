#include <QElapsedTimer>
#include <QImage>
#include <QtTest>
#include <QThread>
#include <cstdlib>
#include <functional>
#include <memory>

#include "face_validation.h"
#include "frame_builders.h"
#include "model_fixtures.h"
#include "support/large_allocations.h"
#include "utils/sdk_platform.h"

using namespace ekyc_sdk;

Q_DECLARE_METATYPE(ekyc_sdk::CameraImage)
Q_DECLARE_METATYPE(ekyc_sdk::SdkPlatform)
Q_DECLARE_METATYPE(ekyc_sdk::FaceDetectorProcessing)

namespace {

// The upright demo scene as a camera sends it: on Android a YUV frame from a sensor turned 90°
// (the scene turned back by a quarter turn), on iOS an upright BGRA frame.
CameraImage androidFrame(const QImage &scene)
{
    return test::yuvFrameFromImage(scene.transformed(QTransform().rotate(-90)), true);
}

CameraImage iosFrame(const QImage &scene)
{
    const QImage argb = scene.convertToFormat(QImage::Format_ARGB32); // bytes B, G, R, A
    CameraImage frame;
    frame.format = ImageFormatGroup::bgra8888;
    frame.width = argb.width();
    frame.height = argb.height();
    frame.planes = {Plane{QByteArray(reinterpret_cast<const char *>(argb.constBits()), argb.sizeInBytes()),
                          static_cast<int>(argb.bytesPerLine()), 4, argb.width(), argb.height()}};
    return frame;
}

bool waitUntil(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

// Frames through the whole pipeline (throttle bypassed, both real workers, both callbacks) in
// steady state allocate no block above 64 kB: the frame pictures, the guide-window pictures and
// the detector's buffers are all reused.
class TestDetectionAllocations : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SdkPlatformInfo::setCurrent(SdkPlatform::other); }
    void theCounterSeesLargeBlocks();
    void steadyFramesAllocateNothingLarge_data();
    void steadyFramesAllocateNothingLarge();
};

// The instrument first: Qt's pixels (malloc), C++ containers (new) and aligned blocks, on this
// thread and on another, are counted; small blocks are not.
void TestDetectionAllocations::theCounterSeesLargeBlocks()
{
    test::LargeAllocations::start(64 * 1024);
    {
        QImage picture(200, 200, QImage::Format_RGBA8888); // 160 kB
        picture.fill(Qt::red);
        std::vector<char> bytes(100 * 1024, 1);
        std::unique_ptr<QThread> thread(QThread::create([] { std::vector<double> values(20000, 1.0); }));
        thread->start();
        thread->wait();
        void *volatile aligned = std::aligned_alloc(64, 128 * 1024); // volatile: the pair is not optimised away
        std::free(aligned);
        std::vector<char> small(1000, 1);
    }
    QCOMPARE(test::LargeAllocations::stop(), std::size_t(4));
    QCOMPARE(test::LargeAllocations::firstSizes().front(), std::size_t(200 * 200 * 4));
}

void TestDetectionAllocations::steadyFramesAllocateNothingLarge_data()
{
    QTest::addColumn<SdkPlatform>("platform");
    QTest::addColumn<CameraImage>("frame");
    QTest::addColumn<FaceDetectorProcessing>("processing");
    const QImage scene(test::demoPicture(QStringLiteral("face_bare.png")));
    QVERIFY(!scene.isNull());
    QTest::newRow("Android, YUV turned 90°") << SdkPlatform::android << androidFrame(scene)
                                           << FaceDetectorProcessing::nearestWithHardNms;
    QTest::newRow("Android, bilinear") << SdkPlatform::android << androidFrame(scene)
                                       << FaceDetectorProcessing::bilinearWithWeightedNms;
    QTest::newRow("iOS, BGRA") << SdkPlatform::iOS << iosFrame(scene) << FaceDetectorProcessing::nearestWithHardNms;
}

void TestDetectionAllocations::steadyFramesAllocateNothingLarge()
{
    QFETCH(SdkPlatform, platform);
    QFETCH(CameraImage, frame);
    QFETCH(FaceDetectorProcessing, processing);
    SdkPlatformInfo::setCurrent(platform);
    auto config = std::make_shared<SdkConfig>();
    config->screenSize = QSizeF(390, 844);
    config->maskView = {0, 173, 390, 844 - 346};
    config->cameraDescription.lensDirection = CameraLensDirection::back;
    config->cameraDescription.sensorOrientation = 90;
    config->faceDetectorProcessing = processing;
    int detections = 0, valid = 0, liveness = 0;
    RgbaImage lastWindow; // a screen may keep the picture it was shown
    FaceValidation validation(
        config,
        [&](const Detections &, const RgbaImage &window, bool isValid, const QString &, const QString &, double) {
            ++detections;
            valid += isValid;
            lastWindow = window;
        },
        [&](bool, const QString &, const QString &) { ++liveness; });
    QVERIFY(waitUntil([&] { return validation.isReady() && validation.isLivenessReady(); }));
    auto oneFrame = [&] {
        validation.throttler.dispose();
        validation.runDetect(frame);
        return waitUntil([&] { return !validation.isDetecting() && !validation.isRecog(); });
    };
    for (int i = 0; i < 5; ++i) // the first frames fill the pools and the runtime's buffers
        QVERIFY(oneFrame());

    constexpr int steadyFrames = 20;
    test::LargeAllocations::start(64 * 1024);
    bool answered = true;
    for (int i = 0; i < steadyFrames; ++i)
        answered = oneFrame() && answered;
    const std::size_t large = test::LargeAllocations::stop();
    QVERIFY(answered);
    QCOMPARE(detections, 5 + steadyFrames);
    QCOMPARE(valid, detections); // the face was found every time: the frames were really analysed
    QCOMPARE(liveness, detections);
    QString sizes;
    for (std::size_t size : test::LargeAllocations::firstSizes())
        sizes += QString::number(size) + QLatin1Char(' ');
    QVERIFY2(large == 0, qPrintable(QStringLiteral("%1 blocks above 64 kB in %2 frames, sizes: %3").arg(large).arg(steadyFrames).arg(sizes)));
}

QTEST_GUILESS_MAIN(TestDetectionAllocations)
#include "test_detection_allocations.moc"
