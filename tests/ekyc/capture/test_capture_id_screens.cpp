// The partner ID capture screens without pixels: the simulated camera films the scene of each
// card outcome, a tap goes through the real demo card model, the picture goes to the sandbox's
// partner service, and the test reads what the screen binds to (message box, texts in the host's
// language), the host's calls, the camera and where the capture goes. Also the back icons of both
// sides and the partner settings asked for when the front is shown. The screens' QML is loaded
// offscreen once, to show it builds on the controller.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

#include "capture/capture_back_id_notifier.h"
#include "capture/capture_front_id_notifier.h"
#include "capture/capture_id_controller.h"
#include "clock_driver.h"
#include "flow_test_support.h"
#include "helpers/app_config.h"
#include "platform/camera/simulated_camera_service.h"
#include "platform/platform_info.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

const QString kToken = QStringLiteral("tk-screens-partner");
const QString kCsrf = QStringLiteral("csrf-screens-partner");

// A capture screen on the module's 360 x 780 screen, on the module's simulated camera, opened on
// the route at the top of the navigator.
struct PartnerScreen {
    TestContext &module;
    SimulatedCameraService &camera;
    std::unique_ptr<CaptureIDController> controller;

    PartnerScreen(TestContext &testModule, const QString &side)
        : module(testModule), camera(dynamic_cast<SimulatedCameraService &>(testModule->cameraService()))
    {
        module->setCameras(ekyc::waitFor(camera.availableCameras()));
        controller = std::make_unique<CaptureIDController>(module.context());
        controller->setSideName(side);
        controller->setScreenSize(QSizeF(360, 780));
        controller->componentComplete();
        run(200);
    }
    ~PartnerScreen()
    {
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void run(int ms) { runOnClock(module, ms); }
    // A tap on the capture control, until the validator has answered and any upload has ended.
    void tap()
    {
        QVERIFY2(tapOnClock(module, controller->capture(), [this] { return !controller->isLoading(); }),
                 "the tap did not end");
        run(50);   // the host's answer
    }
};

} // namespace

Q_DECLARE_METATYPE(ekyc::Platform)

class TestCaptureIdScreens : public FlowTest {
    Q_OBJECT
    QTemporaryDir settingsDir;

    // A fresh module whose simulated camera films `sceneName`, set up for the partner service.
    void filming(const QString &sceneName, const QString &language = QStringLiteral("vi"))
    {
        const QString path = sceneSettingsFile(settingsDir.path(), sceneName);
        QVERIFY(!path.isEmpty());
        extraSettings = QStringList{path};
        cameraFromSettings = true;
        newModule();
        AppConfigValues values;
        values.env = QStringLiteral("dev");
        values.zntUrl = sandbox->partnerBaseUrl();
        values.zntTokenKey = kToken;
        values.zntXCsrfToken = kCsrf;
        values.faceIdType = QStringLiteral("CCCD");
        values.language = language;
        context().config().setConfig(values);
    }
    QString topPage() { return topPageName(module->navigator); }
    static int callsTo(const HostRecorder &host, const QString &channel, const QString &method)
    {
        int count = 0;
        for (const auto &call : host.calls) count += call.channel == channel && call.method == method;
        return count;
    }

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
    void cleanup() { module.reset(); }
    void cleanupTestCase() { sandbox.reset(); }

    void eachCardOutcome_data()
    {
        QTest::addColumn<QString>("sceneName");
        QTest::addColumn<QString>("side");
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");   // "" : the picture is uploaded
        const QString front = "front", back = "back";
        QTest::newRow("front, Android frame") << "customer" << front << Platform::android << "vi" << "";
        QTest::newRow("front, iOS still") << "customer" << front << Platform::iOS << "en" << "";
        QTest::newRow("back, Android frame") << "customer" << back << Platform::android << "vi" << "";
        QTest::newRow("back, iOS still") << "customer" << back << Platform::iOS << "vi" << "";
        QTest::newRow("wrong side, vi") << "card-wrong-side" << front << Platform::android << "vi"
                                        << "Vui lòng sử dụng mặt giấy tờ tùy thân";
        QTest::newRow("wrong side at the back, en") << "card-wrong-side" << back << Platform::android << "en"
                                                    << "Please use the correct side of your ID card";
        QTest::newRow("glare, en") << "card-rejected" << front << Platform::iOS << "en"
                                   << "Avoid to cover your ID card";
        QTest::newRow("no card, vi") << "card-none" << back << Platform::android << "vi"
                                     << "Vui lòng đưa CMND/ CCCD vào khung";
    }
    void eachCardOutcome()
    {
        QFETCH(QString, sceneName);
        QFETCH(QString, side);
        QFETCH(Platform, platform);
        QFETCH(QString, language);
        QFETCH(QString, message);
        filming(sceneName, language);
        context().platform().setCurrent(platform);
        const bool front = side == QLatin1String("front");
        HostRecorder host(context().channels());
        navigation().pushNamed(front ? "/capture_front_id" : "/capture_back_id");
        PartnerScreen screen(*module, side);
        QVERIFY(screen.controller->isCameraInitialized());
        screen.tap();
        const QJsonArray sent = sandbox->requestsTo("rest/v1/services/parse");
        if (message.isEmpty()) {
            QCOMPARE(sent.size(), 1);
            QVERIFY(sent.first().toObject().value("target").toString().contains(front ? "LegalIdFront" : "LegalIdBack"));
            QCOMPARE(callsTo(host, "close", "close_capture"), 1);
            QCOMPARE(host.events(), QStringList{"reg_ekyc_gttt_start {\"dataArray\": []}"});
            // accepted: the camera is let go before the next screen replaces this one
            QCOMPARE(screen.camera.openControllers(), 0);
            QCOMPARE(topPage(), front ? QString("/capture_back_id") : QString("/"));
            QVERIFY(!screen.controller->isError());
        } else {
            QCOMPARE(screen.controller->message(), message);
            QVERIFY(screen.controller->isError());
            QCOMPARE(sent.size(), 0);
            QCOMPARE(callsTo(host, "close", "close_capture"), 0);
            QCOMPARE(host.events(), QStringList());
            QCOMPARE(screen.camera.openControllers(), 1);   // open for the next try
        }
    }

    // The camera's shutter key takes the picture as a tap on the capture control would.
    void shutterKeyCaptures()
    {
        filming("customer-shutter");
        HostRecorder host(context().channels());
        navigation().pushNamed("/capture_front_id");
        PartnerScreen screen(*module, "front");
        QDeadlineTimer deadline(20000);
        while (callsTo(host, "close", "close_capture") == 0 && !deadline.hasExpired()) screen.run(50);
        QCOMPARE(callsTo(host, "close", "close_capture"), 1);
        QTRY_COMPARE(topPage(), QString("/capture_back_id"));
    }

    // A refused reply keeps the screen and its camera: the host has the reply, no message shows.
    void refusedReplyKeepsTheScreen()
    {
        filming("customer");
        sandbox->addFault({{"method", "POST"}, {"path", "rest/v1/services/parse"}, {"status", 200},
                           {"body", R"({"statusCode":7,"statusMessage":"blurred"})"},
                           {"contentType", "application/json"}, {"times", 1}});
        HostRecorder host(context().channels());
        navigation().pushNamed("/capture_front_id");
        PartnerScreen screen(*module, "front");
        screen.tap();
        QCOMPARE(callsTo(host, "close", "close_capture"), 1);
        QCOMPARE(topPage(), QString("/capture_front_id"));
        QCOMPARE(screen.camera.openControllers(), 1);
        QVERIFY(!screen.controller->isError());
        QVERIFY(!screen.controller->showsCapturedPicture());
        QVERIFY(!screen.controller->isLoading());
    }

    // The texts of each side in the host's language.
    void textsFollowTheLanguage()
    {
        filming("customer", "en");
        navigation().pushNamed("/capture_front_id");
        PartnerScreen screen(*module, "front");
        QCOMPARE(screen.controller->title(), QString("ID Card front"));
        screen.controller->setSideName("back");
        QCOMPARE(screen.controller->title(), QString("ID Card back"));
        filming("customer", "vi");
        QCOMPARE(CaptureIDController(context()).title(), QString("Mặt trước giấy tờ tùy thân"));
    }

    // The front asks the host for the partner settings once shown; the back does not.
    void onlyTheFrontAsksForTheSettings()
    {
        filming("customer");
        HostRecorder host(context().channels());
        {
            navigation().pushNamed("/capture_front_id");
            PartnerScreen screen(*module, "front");
            QCOMPARE(callsTo(host, "init_channel", "set_config"), 1);
        }
        navigation().pushReplacementNamed("/capture_back_id");
        PartnerScreen screen(*module, "back");
        QCOMPARE(callsTo(host, "init_channel", "set_config"), 1);
    }

    // The host answers "init_channel" late: until then the capture control waits (loading, no
    // tap taken, nothing sent). With no partner address after the answer, the customer is told
    // and no photo leaves; an address the host gave with "set_config" still serves.
    void captureWaitsForThePartnerSettings_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("configuredBefore");
        QTest::addColumn<bool>("ready");
        QTest::newRow("late answer") << "settings" << false << true;
        QTest::newRow("call fails, address given before") << "fail" << true << true;
        QTest::newRow("call fails, no address") << "fail" << false << false;
        QTest::newRow("answer without an address") << "{}" << false << false;
        QTest::newRow("garbage") << "not json" << false << false;
    }
    void captureWaitsForThePartnerSettings()
    {
        QFETCH(QString, answer);
        QFETCH(bool, configuredBefore);
        QFETCH(bool, ready);
        filming("customer");
        if (!configuredBefore) {
            AppConfigValues values;
            values.env = QStringLiteral("dev");
            values.faceIdType = QStringLiteral("CCCD");
            values.language = QStringLiteral("vi");
            context().config().setConfig(values);
        }
        std::shared_ptr<HostCall> held;
        context().channels().setHostHandler([&held](std::shared_ptr<HostCall> call) {
            if (call->channel() == QLatin1String("init_channel")) held = call;
            else call->reply();
        });
        navigation().pushNamed("/capture_front_id");
        {
            PartnerScreen screen(*module, "front");
            screen.run(2500);   // the customer is ready long before the host answers
            QVERIFY(held);
            QVERIFY(screen.controller->isLoading());
            QVERIFY(!screen.controller->canCapture());
            screen.controller->capture();
            screen.run(200);
            QVERIFY(sandbox->requestsTo("rest/v1/services/parse").isEmpty());

            if (answer == "fail") {
                held->fail(QStringLiteral("PLATFORM"), QStringLiteral("no partner"));
            } else if (answer == "settings") {
                held->reply(QJsonDocument(QJsonObject{{"znt_url", sandbox->partnerBaseUrl()}, {"znt_token_key", kToken},
                                                      {"znt_xcsrf_token", kCsrf}}).toJson(QJsonDocument::Compact));
            } else {
                held->reply(answer);
            }
            screen.run(300);
            QVERIFY(!screen.controller->isLoading());
            QCOMPARE(screen.controller->canCapture(), ready);
            QCOMPARE(screen.controller->isError(), !ready);
            if (!ready) {
                QCOMPARE(screen.controller->message(),
                         QString("Không nhận được cấu hình dịch vụ chụp ảnh. Vui lòng quay lại và thử lại sau."));
                screen.controller->capture();
                screen.run(200);
                QVERIFY(sandbox->requestsTo("rest/v1/services/parse").isEmpty());
            } else {
                screen.tap();
                QCOMPARE(sandbox->requestsTo("rest/v1/services/parse").size(), 1);
            }
        }
        context().channels().setHostHandler({});
    }

    void backIcon_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<QString>("closeAnswer");   // the host's answer to "close"
        QTest::addColumn<int>("closeCalls");
        QTest::addColumn<int>("viewsClosed");
        QTest::addColumn<QString>("leavesFor");
        QTest::newRow("front, Android: closed without asking") << "front" << Platform::android << "true" << 0 << 1 << "/";
        QTest::newRow("front, iOS, host true") << "front" << Platform::iOS << "true" << 1 << 1 << "/";
        QTest::newRow("front, iOS, host false") << "front" << Platform::iOS << "false" << 1 << 0 << "/";
        QTest::newRow("back returns to the front") << "back" << Platform::iOS << "true" << 0 << 0 << "/capture_front_id";
    }
    void backIcon()
    {
        QFETCH(QString, side);
        QFETCH(Platform, platform);
        QFETCH(QString, closeAnswer);
        QFETCH(int, closeCalls);
        QFETCH(int, viewsClosed);
        QFETCH(QString, leavesFor);
        filming("card-wrong-side");
        context().platform().setCurrent(platform);
        HostRecorder host(context().channels());
        host.closeAnswer = closeAnswer;
        navigation().pushNamed(side == QLatin1String("front") ? "/capture_front_id" : "/capture_back_id");
        PartnerScreen screen(*module, side);
        screen.tap();   // a refusal: the message box shows
        QVERIFY(screen.controller->isError());
        finish(screen.controller->leave());
        QCOMPARE(screen.camera.openControllers(), 0);
        QCOMPARE(callsTo(host, "close", "close"), closeCalls);
        if (closeCalls) {
            const auto it = std::find_if(host.calls.cbegin(), host.calls.cend(), [](const auto &c) { return c.method == "close"; });
            QCOMPARE(it->argument.toMap().value("data").toString(), QString("EKyc Closing"));
        }
        QCOMPARE(module->viewCloser.closed, viewsClosed);
        QCOMPARE(topPage(), leavesFor);
        if (side == QLatin1String("back")) QVERIFY(!screen.controller->isError());   // no message on the next visit
    }

    // Both screens build from their QML files on the controller.
    void screensLoad()
    {
        filming("customer");
        HostRecorder host(context().channels());
        QQmlEngine engine;
        for (const QString &file : {QStringLiteral("CaptureFrontID"), QStringLiteral("CaptureBackID")}) {
            QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Ekyc/%1.qml").arg(file)));
            std::unique_ptr<QObject> page(component.create());
            QVERIFY2(page, qPrintable(component.errorString()));
            auto *capture = page->findChild<CaptureIDController *>("captureController");
            QVERIFY(capture);
            QCOMPARE(capture->sideName(), file == QLatin1String("CaptureFrontID") ? QString("front") : QString("back"));
            QVERIFY(!capture->title().isEmpty());
        }
    }
};

QTEST_MAIN(TestCaptureIdScreens)
#include "test_capture_id_screens.moc"
