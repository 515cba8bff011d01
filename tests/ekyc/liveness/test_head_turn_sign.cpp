// The head-turn sign on both face screens, with the real face pipeline on the simulated camera:
// platform × order of the camera list × head pose → the percentage's sign and the head-turn step
// the recording reaches. The screens film with the second camera of the list, which turns the
// frames on Android, and take the sign from the first camera of the list: negated for a back
// lens, or on Android. A face turned to the person's left reads +83 before that sign (the frames
// come as the lens sees them), so with the usual list (back, front) the customer asked to turn
// left is asked next to turn right, and only then to hold still.
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "capture/capture_liveness_controller.h"
#include "capture/capture_liveness_notifier.h"
#include "face_capture/head_turn.h"
#include "helpers/wait_for.h"
#include "liveness/ekyc_step_three_liveness_notifier.h"
#include "liveness_test_support.h"
#include "platform/camera/simulated_camera_service.h"
#include "test_context.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

enum class Screen { accountOpening, partner };

// The customer's face, pinned on both cameras of the list; `frontFirst` lists the front camera first.
QByteArray faceScene(bool frontFirst)
{
    const QJsonObject back{{"name", "back"}, {"lensDirection", "back"}, {"sensorOrientation", 90},
                           {"frameLayout", "yuv420Interleaved"}, {"shot", "centre"}};
    const QJsonObject front{{"name", "front"}, {"lensDirection", "front"}, {"sensorOrientation", 270},
                            {"frameLayout", "yuv420Interleaved"}, {"shot", "centre"}};
    const QString dir = QStringLiteral(EKYC_TEST_SCENE_DIR);
    const QJsonObject scene{
        {"cameras", frontFirst ? QJsonArray{front, back} : QJsonArray{back, front}},
        {"shots", QJsonObject{{"centre", QJsonObject{{"picture", dir + "/face_center.png"}}},
                              {"left", QJsonObject{{"picture", dir + "/face_turned_left.png"}}},
                              {"right", QJsonObject{{"picture", dir + "/face_turned_right.png"}}}}},
        {"initializeDelayMs", 0}};
    return QJsonDocument(scene).toJson();
}

// The sign the percentage carries for a pose whose unsigned reading is positive.
int signFor(Platform platform, bool frontFirst)
{
    return platform == Platform::android || !frontFirst ? -1 : 1;
}

} // namespace

Q_DECLARE_METATYPE(ekyc::Platform)
Q_DECLARE_METATYPE(Screen)

class TestHeadTurnSign : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<TestContext> module;
    std::unique_ptr<FaceScreenController> screen;
    std::vector<double> percents;   // the valid readings, in order

    SimulatedCameraService &cameras() { return dynamic_cast<SimulatedCameraService &>(module->context().cameraService()); }

    // Frames come on the module's (manual) clock; the pipeline answers in real time.
    template <typename Done> bool pump(Done done) { return pumpUntil(module->clock, done); }

    void startModule(Platform platform, bool frontFirst)
    {
        QFile scene(dir.filePath("scene.json")), settings(dir.filePath("settings.json"));
        QVERIFY(scene.open(QIODevice::WriteOnly) && scene.write(faceScene(frontFirst)) > 0);
        scene.close();
        const QJsonObject camera{{"simulated", true}, {"scene", scene.fileName()}};
        QVERIFY(settings.open(QIODevice::WriteOnly) && settings.write(QJsonDocument(QJsonObject{{"camera", camera}}).toJson()) > 0);
        settings.close();
        TestContext::Setup setup = TestContext::Setup::on(platform);
        setup.settingsFiles = {settings.fileName()};
        setup.cameraFromSettings = true;
        module = std::make_unique<TestContext>(std::move(setup));
        module->context().setCameras(ekyc::waitFor(cameras().availableCameras()));
    }

    void showScreen(Screen kind)
    {
        if (kind == Screen::accountOpening) {
            LivenessScreenServices services = LivenessScreenServices::fromContext(module->context());
            services.makeAudioPlayer = {};
            services.makePipeline = realFacePipeline(module->clock);
            services.uploadVideo = [](QString) -> QCoro::Task<HttpReply> { co_return HttpReply{200, {}, R"({"status":"FAIL"})"}; };
            screen = std::make_unique<LivenessScreenController>(services);
        } else {
            screen = std::make_unique<CaptureLivenessController>(module->context(), realFacePipeline(module->clock));
        }
        screen->setScreenSize(QSizeF(360, 780));
        screen->onShown();
        ekyc_sdk::FaceValidation *pipeline = screen->faceValidation();
        QVERIFY(pipeline);
        pipeline->faceDetectionCallback = [this, toScreen = pipeline->faceDetectionCallback](
                                              const ekyc_sdk::Detections &inWindow, const ekyc_sdk::RgbaImage &window,
                                              bool isValid, const QString &name, const QString &message, double percent) {
            if (isValid) percents.push_back(percent);
            toScreen(inWindow, window, isValid, name, message, percent);
        };
        QVERIFY(pump([&] { return screen->isCameraInitialized() && pipeline->isReady() && pipeline->isLivenessReady(); }));
    }

    // The centred face is accepted and the recording starts (the partner screen's record control
    // is pressed once it is offered).
    bool startRecording(Screen kind)
    {
        if (kind == Screen::accountOpening) {
            auto &holder = module->holder<EKycStepThreeLivenessNotifier>();
            return pump([&] { return holder.captureButtonState() == EKycStepThreeLivenessNotifier::recording; });
        }
        auto &holder = module->holder<CaptureLivenessNotifier>();
        if (!pump([&] { return holder.captureButtonState() == CaptureLivenessNotifier::canRecord; })) return false;
        static_cast<CaptureLivenessController &>(*screen).record();
        return pump([&] { return holder.captureButtonState() == CaptureLivenessNotifier::recording; });
    }

    // The reading of a pose: the second valid one after it is shown (a request out may carry the last).
    double readPose(const QString &shot)
    {
        cameras().showShot(screen->cameraIndex(), shot);
        percents.clear();
        if (!pump([&] { return percents.size() >= 2; })) return qQNaN();
        return percents.back();
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void cleanup()
    {
        screen.reset();
        module.reset();
        percents.clear();
    }

    void signAndStepByPose_data()
    {
        QTest::addColumn<Screen>("kind");
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<bool>("frontFirst");
        QTest::addColumn<int>("stepAfterLeft");
        // the step after "straight" is always turn left (1); a left turn read below −50 asks for the
        // right turn (2), read above 50 goes straight on to hold still (3), which the right turn keeps
        for (Screen kind : {Screen::accountOpening, Screen::partner}) {
            const char *name = kind == Screen::accountOpening ? "account opening" : "partner";
            QTest::addRow("%s, iOS, back first", name) << kind << Platform::iOS << false << int(headturn::turnRight);
            QTest::addRow("%s, iOS, front first", name) << kind << Platform::iOS << true << int(headturn::holdStill);
            QTest::addRow("%s, Android, back first", name) << kind << Platform::android << false << int(headturn::turnRight);
            QTest::addRow("%s, Android, front first", name) << kind << Platform::android << true << int(headturn::turnRight);
        }
    }
    void signAndStepByPose()
    {
        QFETCH(Screen, kind);
        QFETCH(Platform, platform);
        QFETCH(bool, frontFirst);
        QFETCH(int, stepAfterLeft);
        startModule(platform, frontFirst);
        showScreen(kind);
        QCOMPARE(screen->cameraIndex(), 1);   // the second camera films
        QVERIFY(startRecording(kind));
        QCOMPARE(screen->livenessStep(), int(headturn::centre));
        const int sign = signFor(platform, frontFirst);

        const double straight = readPose(QStringLiteral("centre"));
        QVERIFY2(std::abs(straight) <= 50, qPrintable(QString::number(straight)));
        QCOMPARE(screen->livenessStep(), int(headturn::turnLeft));

        const double left = readPose(QStringLiteral("left"));
        QVERIFY2(sign * left > 50, qPrintable(QString::number(left)));
        QCOMPARE(screen->livenessStep(), stepAfterLeft);

        const double right = readPose(QStringLiteral("right"));
        QVERIFY2(sign * right < -50, qPrintable(QString::number(right)));
        QCOMPARE(screen->livenessStep(), int(headturn::holdStill));
    }
};

QTEST_MAIN(TestHeadTurnSign)
#include "test_head_turn_sign.moc"
