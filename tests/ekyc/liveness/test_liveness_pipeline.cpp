// The recording screen with the real face pipeline on the simulated camera: the pipeline reads the
// front camera's frames on every platform (Android turns them by that camera's sensor), and when
// the screen goes with a detection request out, the pipeline's workers end and the camera is free.
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include "face_worker_threads.h"
#include "liveness/ekyc_step_three_liveness_notifier.h"
#include "liveness_test_support.h"
#include "platform/platform_info.h"
#include "test_context.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

// The customer's face, centred or turned, pinned on both cameras (as the liveness screens film it).
CameraScene faceScene()
{
    const QJsonObject scene = QJsonDocument::fromJson(R"({
        "cameras": [
          {"name": "0", "lensDirection": "back", "sensorOrientation": 90, "frameLayout": "yuv420Interleaved", "shot": "centre"},
          {"name": "1", "lensDirection": "front", "sensorOrientation": 270, "frameLayout": "yuv420Interleaved", "shot": "centre"}],
        "shots": {"centre": {"picture": "face_center.png"}, "left": {"picture": "face_turned_left.png"},
                  "right": {"picture": "face_turned_right.png"}},
        "initializeDelayMs": 0})").object();
    return CameraScene::fromJson(scene, QStringLiteral(EKYC_TEST_SCENE_DIR));
}

struct Reading {
    QString name;
    double percent = 0;
};

} // namespace

class TestLivenessPipeline : public QObject {
    Q_OBJECT

    std::unique_ptr<TestContext> module;
    std::unique_ptr<SceneCameras> cameras;
    std::unique_ptr<LivenessScreenController> screen;
    std::vector<Reading> readings;

    // Frames come on the module's (manual) clock; the pipeline answers in real time.
    template <typename Done> bool pump(Done done) { return pumpUntil(module->clock, done); }

    void showScreen()
    {
        LivenessScreenServices s =
            testServices(module->context(), *cameras, ResolutionPreset::high, std::make_shared<AudioLog>());
        s.makePipeline = realFacePipeline(module->clock);
        s.uploadVideo = [](QString file) -> QCoro::Task<HttpReply> {
            QFile::remove(file);
            co_return HttpReply{200, {}, R"({"status":"FAIL"})"};
        };
        screen = std::make_unique<LivenessScreenController>(s);
        screen->setScreenSize(QSizeF(360, 780));   // the module's screen, which the scenes are composed for
        screen->onShown();
        ekyc_sdk::FaceValidation *pipeline = screen->faceValidation();
        QVERIFY(pipeline);
        // every detection outcome is written down on its way to the screen
        pipeline->faceDetectionCallback = [this, toScreen = pipeline->faceDetectionCallback](
                                              const ekyc_sdk::Detections &inWindow, const ekyc_sdk::RgbaImage &window, bool isValid,
                                              const QString &name, const QString &message, double percent) {
            readings.push_back({name, percent});
            toScreen(inWindow, window, isValid, name, message, percent);
        };
        QVERIFY(pump([&] { return screen->isCameraInitialized() && pipeline->isReady() && pipeline->isLivenessReady(); }));
    }

    // The reading of a shot: the second one after it is shown (a request out may carry the last).
    Reading readShot(const QString &shot)
    {
        cameras->service->showShot(1, shot);
        readings.clear();
        if (!pump([&] { return readings.size() >= 2; })) return {QStringLiteral("no reading"), 0};
        return readings.back();
    }

private slots:
    void init() { readings.clear(); }
    void cleanup()
    {
        screen.reset();
        cameras.reset();
        module.reset();
    }

    // A module on the platform, with the face scene's cameras.
    void startOn(Platform platform)
    {
        module = std::make_unique<TestContext>(TestContext::Setup::on(platform));
        cameras = std::make_unique<SceneCameras>(faceScene(), module->context().platform(), module->clock);
    }

    // The screen tells the pipeline the camera that films. On Android the pipeline turns the
    // front camera's sensor frames by its 270°, so it finds the face, accepts it and reads the
    // turns with the same sign as on iOS and the desktop (the sign follows the list's first
    // camera, a back one; test_head_turn_sign has the other orders).
    void readsTheFilmingCamera_data()
    {
        QTest::addColumn<int>("platform");
        QTest::newRow("android") << int(Platform::android);
        QTest::newRow("iOS") << int(Platform::iOS);
        QTest::newRow("desktop") << int(Platform::other);
    }
    void readsTheFilmingCamera()
    {
        QFETCH(int, platform);
        startOn(Platform(platform));
        showScreen();
        QCOMPARE(cameras->opened.back()->description().sensorOrientation, 270);
        const Reading centre = readShot(QStringLiteral("centre"));
        QVERIFY2(centre.name == QLatin1String("VALID") && std::abs(centre.percent) <= 50,
                 qPrintable(QStringLiteral("%1 %2").arg(centre.name).arg(centre.percent)));
        auto &holder = module->holder<EKycStepThreeLivenessNotifier>();
        QVERIFY(pump([&] { return holder.captureButtonState() == EKycStepThreeLivenessNotifier::countingDown; }));
        QCOMPARE(holder.livenessMessage(), QStringLiteral("Video sẽ tự động bắt đầu, vui lòng giữ nguyên khuôn mặt"));
        const Reading left = readShot(QStringLiteral("left"));
        QVERIFY2(left.name == QLatin1String("VALID") && left.percent < -50,
                 qPrintable(QStringLiteral("%1 %2").arg(left.name).arg(left.percent)));
        const Reading right = readShot(QStringLiteral("right"));
        QVERIFY2(right.name == QLatin1String("VALID") && right.percent > 50,
                 qPrintable(QStringLiteral("%1 %2").arg(right.name).arg(right.percent)));
    }

    // The screen goes while a detection request is out: both workers end, the camera is released
    // and stops its frames, and no outcome reaches anybody afterwards.
    void closingMidRequestStopsTheWorkersAndFreesTheCamera()
    {
        if (!ekyc_sdk::test::threadsAreListed()) QSKIP("the system lists no threads here");
        startOn(Platform::android);
        QTRY_COMPARE(ekyc_sdk::test::faceWorkerThreads(), 0);   // earlier cases' workers wind down
        showScreen();
        QCOMPARE(ekyc_sdk::test::faceWorkerThreads(), 2);
        bool requestOut = false;
        connect(screen->faceValidation(), &ekyc_sdk::FaceValidation::detectionRequestSent, this, [&] { requestOut = true; });
        QVERIFY(pump([&] { return requestOut; }));
        QVERIFY(screen->faceValidation()->isDetecting());
        const std::shared_ptr<CameraController> camera = cameras->opened.back();
        readings.clear();
        screen.reset();
        QVERIFY(!camera->isInitialized());
        QCOMPARE(module->clock.pending(), 0);   // no frame, countdown, throttle or reset left on the clock
        QTRY_COMPARE(ekyc_sdk::test::faceWorkerThreads(), 0);
        step(module->clock, 1000);
        QTest::qWait(100);
        QVERIFY(readings.empty());
    }
};

QTEST_MAIN(TestLivenessPipeline)
#include "test_liveness_pipeline.moc"
