// The partner face video's screen on a manual clock against the sandbox's partner service over
// TLS: the guidance and record control by liveness outcome in each language, the record control
// refused without an acceptable face, the frontal still kept while recording, the upload path by
// liveness type, and the hand-over to the host with what every host answer leads to (route,
// camera, spinner). The camera is the simulated one; the face pipeline is left out, so each test
// hands the screen the outcomes it needs.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include "capture/capture_liveness_controller.h"
#include "capture_host.h"
#include "capture/capture_liveness_guidance.h"
#include "capture/capture_liveness_notifier.h"
#include "face_capture/face_camera_session.h"
#include "clock_driver.h"
#include "flow_test_support.h"
#include "helpers/app_config.h"
#include "platform/camera/simulated_camera_service.h"
#include "platform/platform_info.h"
#include "platform/temporary_files.h"

using namespace ekyc;
using namespace ekyc::test;
using State = CaptureLivenessNotifier::CaptureState;

namespace {

const QString kToken = QStringLiteral("tk-liveness-partner");
const QString kCsrf = QStringLiteral("csrf-liveness-partner");

QImage frontalFace()
{
    QImage face(240, 320, QImage::Format_RGBA8888);
    face.fill(QColor(200, 170, 150));
    for (int y = 0; y < 40; ++y)   // a mark on top, to tell a turned picture
        for (int x = 0; x < face.width(); ++x) face.setPixelColor(x, y, QColor(20, 20, 20));
    return face;
}

} // namespace

Q_DECLARE_METATYPE(ekyc::Platform)

class TestCaptureLiveness : public FlowTest {
    Q_OBJECT
    QTemporaryDir settingsDir;
    std::unique_ptr<CaptureLivenessController> screen;

    CaptureLivenessNotifier &holder() { return module->holder<CaptureLivenessNotifier>(); }
    SimulatedCameraService &camera() { return dynamic_cast<SimulatedCameraService &>(context().cameraService()); }

    void partnerModule(const QString &language, const QString &livenessType = QStringLiteral("OPEN_CARD"),
                       const QString &faceIdType = QStringLiteral("CCCD"))
    {
        const QString path = sceneSettingsFile(settingsDir.path(), QStringLiteral("customer"));
        QVERIFY(!path.isEmpty());
        extraSettings = QStringList{path};
        cameraFromSettings = true;
        newModule();
        AppConfigValues values;
        values.env = QStringLiteral("dev");
        values.zntUrl = sandbox->partnerBaseUrl();
        values.zntTokenKey = kToken;
        values.zntXCsrfToken = kCsrf;
        values.faceIdType = faceIdType;
        values.livenessType = livenessType;
        values.language = language;
        context().config().setConfig(values);
        context().setCameras(ekyc::waitFor(camera().availableCameras()));
    }
    void run(int ms) { runOnClock(*module, ms); }
    // The screen on "/capture_liveness", its camera open and waiting for a face.
    void showScreen()
    {
        navigation().pushReplacementNamed("/capture_liveness");
        screen = std::make_unique<CaptureLivenessController>(context(), FacePipelineFactory{});
        screen->setScreenSize(QSizeF(360, 780));
        screen->onShown();
        run(600);
        QTRY_VERIFY(screen->isCameraInitialized() || (run(10), false));
    }
    void acceptFace()
    {
        screen->onFaceLivenessCallback(true, "VALID");
        run(1100);   // past every throttle
        QCOMPARE(holder().captureButtonState(), int(State::canRecord));
    }
    // Records to the end with a frontal face seen, until the host has been told.
    void recordToTheEnd(CaptureHost &host)
    {
        acceptFace();
        screen->record();
        QTRY_COMPARE(holder().captureButtonState(), int(State::recording));
        screen->onFaceDetectionCallback(true, 10, frontalFace());
        run(8200);
        runOnClockUntil(*module, [&host] { return !host.payloads.isEmpty(); });
        QCOMPARE(host.payloads.size(), 1);
    }
    QString topPage() { return topPageName(module->navigator); }

private slots:
    void initTestCase()
    {
        QVERIFY(settingsDir.isValid());
        QVERIFY(startSandbox());
    }
    void init()
    {
        sandbox->reset();
        sandbox->setScenario({{"partnerTokenKey", kToken}, {"partnerCsrfToken", kCsrf}});
    }
    void cleanup()
    {
        screen.reset();
        module.reset();
    }
    void cleanupTestCase() { sandbox.reset(); }

    // An acceptable face enables the record control and asks to record; a mask disables it again.
    void guidanceByOutcome_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("valid");
        QTest::addColumn<QString>("mask");
        QTest::newRow("vi") << "vi" << "Vui lòng đưa khuôn mặt vào khung hình" << "Vui lòng ấn nút quay" << "Vui lòng bỏ khẩu trang";
        QTest::newRow("en") << "en" << "Please put your face into the frame" << "Please click the button to record"
                            << "Please take off your mask";
    }
    void guidanceByOutcome()
    {
        QFETCH(QString, language);
        QFETCH(QString, start);
        QFETCH(QString, valid);
        QFETCH(QString, mask);
        partnerModule(language);
        showScreen();
        QCOMPARE(holder().livenessMessage(), start);
        QCOMPARE(holder().captureButtonState(), int(State::waiting));
        acceptFace();
        QCOMPARE(holder().livenessMessage(), valid);
        screen->onFaceLivenessCallback(false, "MASK");
        run(1100);
        QCOMPARE(holder().captureButtonState(), int(State::waiting));
        QCOMPARE(holder().livenessMessage(), mask);
    }

    // Without an acceptable face the record control does nothing.
    void recordWithoutAFaceDoesNothing()
    {
        partnerModule("vi");
        HostRecorder host(context().channels());
        showScreen();
        screen->record();
        run(200);
        QCOMPARE(holder().captureButtonState(), int(State::waiting));
        QCOMPARE(host.events(), QStringList());
        QVERIFY(!screen->camera().sharedController()->isRecordingVideo());
    }

    // The app going to the background lets the camera go; returning opens it again, unless the
    // customer has left meanwhile.
    void backgroundReleasesTheCameraAndReturnReopensIt()
    {
        partnerModule("vi");
        showScreen();
        QCOMPARE(camera().openControllers(), 1);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);   // a window losing the focus
        run(100);
        QVERIFY(screen->isCameraInitialized());
        emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
        run(100);
        QVERIFY(!screen->isCameraInitialized());
        QCOMPARE(camera().openControllers(), 0);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTRY_VERIFY(screen->isCameraInitialized() || (run(10), false));
        QCOMPARE(camera().openControllers(), 1);
        screen->close();
        run(100);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        run(100);
        QCOMPARE(camera().openControllers(), 0);
    }

    void uploadPath_data()
    {
        QTest::addColumn<QString>("livenessType");
        QTest::addColumn<QString>("path");
        QTest::newRow("open card") << "OPEN_CARD" << "rest/v1/services/liveness?action=verify";
        QTest::newRow("face id") << "UPDATE_REGISTER_FACE_ID" << "rest/v1/services/parse?parseType=RegisterFaceId&faceIdType=abc";
        QTest::newRow("other") << "SOMETHING" << "";
    }
    void uploadPath()
    {
        QFETCH(QString, livenessType);
        QFETCH(QString, path);
        partnerModule("vi", livenessType, "abc");
        QCOMPARE(captureliveness::uploadPath(context()), path);
    }

    // Every host answer ends with no spinner; "true" leaves for "/" with the camera released, and
    // any other answer, a failed call or none at all brings the screen back to a live start
    // (camera open, guidance, record control once a face is accepted). The hand-over names the
    // video and the face picture (turned half a turn on Android) and carries the service's reply;
    // the video stays where the host was told to read it until the next recording starts.
    void handOver_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<QString>("livenessType");
        QTest::newRow("true, Android") << "true" << Platform::android << "OPEN_CARD";
        QTest::newRow("false, iOS") << "false" << Platform::iOS << "UPDATE_REGISTER_FACE_ID";
        QTest::newRow("other") << "later" << Platform::android << "OPEN_CARD";
        QTest::newRow("call fails") << "fail" << Platform::iOS << "OPEN_CARD";
        QTest::newRow("no answer") << "never" << Platform::android << "OPEN_CARD";
    }
    void handOver()
    {
        QFETCH(QString, answer);
        QFETCH(Platform, platform);
        QFETCH(QString, livenessType);
        partnerModule("vi", livenessType);
        context().platform().setCurrent(platform);
        CaptureHost host(context().channels(), answer);
        showScreen();
        recordToTheEnd(host);
        run(100);   // the host's answer

        const QJsonArray sent = sandbox->requestsTo(livenessType == "OPEN_CARD" ? "rest/v1/services/liveness"
                                                                                : "rest/v1/services/parse");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().toObject().value("parts").toArray().first().toObject().value("name").toString(), QString("video"));
        const QJsonObject data = QJsonDocument::fromJson(host.payloads.first().toUtf8()).object();
        QCOMPARE(data.keys(), QStringList({"capture", "data", "liveness", "screen_id"}));
        QCOMPARE(data.value("screen_id").toString(), QString("/capture_liveness"));
        const QString image = data.value("liveness").toObject().value("image").toString();
        QCOMPARE(image, context().temporaryFiles().filePath(platform == Platform::android ? "liveness_baked.jpg" : "liveness.jpg"));
        const QImage face(image);
        QVERIFY(!face.isNull());
        // the dark mark is at the top of the still, and at the bottom once turned
        QCOMPARE(qGray(face.pixel(120, platform == Platform::android ? 300 : 10)) < 80, true);
        // the host can read the video while it answers, and afterwards from the same path
        QCOMPARE(host.videoReadable, QList<bool>({true}));
        const QString video = data.value("liveness").toObject().value("video").toString();
        QVERIFY(QFileInfo::exists(video));
        QCOMPARE(data.value("data").toObject().value("liveness").toObject().value("statusCode").toInt(-1), 0);
        QVERIFY(data.value("data").toObject().value("front").isNull());

        QVERIFY(holder().captureButtonState() != State::uploading);
        if (answer == "true") {
            QCOMPARE(camera().openControllers(), 0);
            QCOMPARE(topPage(), QString("/"));
            return;
        }
        // back to a live start: the camera opens again, the guidance asks for the face, and the
        // record control comes once a face is accepted with the camera there to record
        run(700);
        QTRY_VERIFY(screen->isCameraInitialized() || (run(10), false));
        QCOMPARE(camera().openControllers(), 1);
        QCOMPARE(holder().captureButtonState(), int(State::waiting));
        QCOMPARE(holder().livenessMessage(), QString("Vui lòng đưa khuôn mặt vào khung hình"));
        QCOMPARE(topPage(), QString("/capture_liveness"));
        acceptFace();
        // the next recording starts: the host has had the last video
        screen->record();
        QTRY_COMPARE(holder().captureButtonState(), int(State::recording));
        QVERIFY(!QFileInfo::exists(video));
    }

    // The customer leaves while the video uploads: the service still processes it, so the host
    // gets its "close_capture" with the video it can read; nothing moves afterwards.
    void leavingWhileUploadingStillTellsTheHost()
    {
        partnerModule("vi");
        sandbox->addFault({{"method", "POST"}, {"path", "rest/v1/services/liveness"}, {"status", 200},
                           {"body", R"({"statusCode":0})"}, {"contentType", "application/json"}, {"delayMs", 800}, {"times", 1}});
        CaptureHost host(context().channels(), "true");
        showScreen();
        acceptFace();
        screen->record();
        QTRY_COMPARE(holder().captureButtonState(), int(State::recording));
        screen->onFaceDetectionCallback(true, 10, frontalFace());
        run(8200);
        runOnClockUntil(*module, [this] { return holder().captureButtonState() == State::uploading; });
        screen.reset();   // the customer leaves
        runOnClockUntil(*module, [&host] { return !host.payloads.isEmpty(); });
        QCOMPARE(host.payloads.size(), 1);
        QCOMPARE(host.videoReadable, QList<bool>({true}));
        run(100);
        QCOMPARE(topPage(), QString("/capture_liveness"));
        QCOMPARE(module->viewCloser.closed, 0);
    }

    // The screen builds from its QML file on the controller.
    void screenLoads()
    {
        partnerModule("en");
        QQmlEngine engine;
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Ekyc/CaptureLiveness.qml")));
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        QVERIFY(page->findChild<CaptureLivenessController *>("livenessController"));
    }
};

QTEST_MAIN(TestCaptureLiveness)
#include "test_capture_liveness.moc"
