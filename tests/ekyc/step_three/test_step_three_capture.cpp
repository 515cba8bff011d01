// Step three's capture screens without pixels: the simulated camera films the scene of each card
// outcome, a tap goes through the real demo card model (the iOS still and the Android frame), and
// the test reads what the screen binds to (the message box, the picture being uploaded), the
// events the host got and the requests the sandbox received. Also the outcome table itself, the
// camera's faults, the back icons, and the camera released whenever the screen lets it go.
#include <QtTest>

#include "clock_driver.h"
#include "flow_test_support.h"
#include "helpers/app_data.h"
#include "platform/camera/simulated_camera_service.h"
#include "platform/platform_info.h"
#include "step_three/ekyc_step_three_notifier.h"
#include "step_three/on_card_validation_callback.h"
#include "step_three/step_three_capture_controller.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

// A capture screen on the module's 360 x 780 screen, on the module's simulated camera.
struct CaptureScreen {
    // Borrowed, not owned: the module must outlive the screen, because the destructor still tears
    // down a controller that was built on its context.
    TestContext &module;
    SimulatedCameraService &camera;
    // Held by pointer so that a test can destroy it early and then still ask the camera how many
    // controllers are open. The destructor's own reset does nothing after that.
    std::unique_ptr<StepThreeCaptureController> controller;

    // Goes in the order a real screen would: camera prepared first, controller built second,
    // properties before completion. The cast is to a reference, so a module with another camera
    // service throws std::bad_cast here and no check runs on the wrong camera.
    CaptureScreen(TestContext &testModule, const QString &side, CameraFaults faults = {})
        : module(testModule), camera(dynamic_cast<SimulatedCameraService &>(testModule->cameraService()))
    {
        // Set before the controller exists, so that an initialisation fault is met at the first
        // start. The default argument has no faults set by the test, which also clears what an
        // earlier screen left on this camera.
        camera.setFaults(faults);
        module->setCameras(ekyc::waitFor(camera.availableCameras()));
        // Any side other than "front" counts as the back. The two strings are the routes the tests
        // push on the navigator, so the camera and the history speak of the same screen.
        camera.setScreen(side == QLatin1String("front") ? QStringLiteral("/step_three_front_camera")
                                                        : QStringLiteral("/step_three_back_camera"));
        controller = std::make_unique<StepThreeCaptureController>(module.context());
        controller->setSideName(side);
        controller->setScreenSize(QSizeF(360, 780));
        // Side and size must be in place by now: this follows QML, which sets an object's initial
        // properties before it calls componentComplete().
        controller->componentComplete();
        // Gives the camera time to start and deliver frames. Tests read isCameraInitialized()
        // straight after construction and rely on this wait.
        run(200);
    }
    ~CaptureScreen()
    {
        controller.reset();
        // Objects handed to deleteLater() go only when an event loop gets to them. Sending the
        // deferred deletes by hand clears them now, before the next screen or the module's own
        // teardown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void run(int ms) { runOnClock(module, ms); }
    // A tap on the capture control, until the validator has answered.
    void tap()
    {
        // Both checks return from tap() alone when they fail: the test is marked as failed, but
        // the lines after the call still run. An upload started by the tap may also be unfinished
        // at this point.
        QVERIFY2(tapOnClock(module, controller->capture()), "the validator did not answer");
        QVERIFY(!controller->isValidating());
    }
};

} // namespace

// Lets a data table have a column of this enum and QFETCH read it back.
Q_DECLARE_METATYPE(ekyc::Platform)

class TestStepThreeCapture : public FlowTest {
    Q_OBJECT
    QTemporaryDir settingsDir;

    // Looked up on each call and not kept, because filming() makes a new module and a stored
    // reference would belong to the old one.
    EKycStepThreeNotifier &stepThree() { return module->holder<EKycStepThreeNotifier>(); }
    // A fresh module whose simulated camera films `sceneName`, signed in for step three.
    void filming(const QString &sceneName)
    {
        const QString path = sceneSettingsFile(settingsDir.path(), sceneName);
        QVERIFY(!path.isEmpty());
        // Both settings have to be assigned before newModule(), since they describe the module it
        // is about to make.
        extraSettings = QStringList{path};
        cameraFromSettings = true;
        newModule();
        // Comes after newModule(), because the token belongs in the session of the new module. The
        // sandbox issues it, so the uploads carry a token it knows.
        context().session().setValue(sandbox->session("0912345678", "001090012345", "2").value("token").toString());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(settingsDir.isValid());
        QVERIFY(startSandbox());
    }
    void init()
    {
        // The sandbox is reset before filming() asks it for a session, so the token in use is one
        // issued after the reset.
        sandbox->reset();
        filming("customer");
    }
    // The module goes after each test while the sandbox keeps running, so no module outlives the
    // service it talks to.
    void cleanup() { module.reset(); }
    void cleanupTestCase() { sandbox.reset(); }

    void eachCardOutcome_data()
    {
        QTest::addColumn<QString>("sceneName");
        QTest::addColumn<QString>("side");
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<QString>("message");     // "" : the picture is uploaded
        QTest::addColumn<QStringList>("events");
        const QString front = "front", back = "back";
        // The first four rows use one good scene, so side and platform are all that differ. An
        // accepted front sends a start event to the host and an accepted back sends none.
        QTest::newRow("front, Android frame") << "customer" << front << Platform::android << ""
                                              << QStringList{"reg_ekyc_gttt_start {\"dataArray\": []}"};
        QTest::newRow("front, iOS still") << "customer" << front << Platform::iOS << ""
                                          << QStringList{"reg_ekyc_gttt_start {\"dataArray\": []}"};
        QTest::newRow("back, Android frame") << "customer" << back << Platform::android << "" << QStringList();
        QTest::newRow("back, iOS still") << "customer" << back << Platform::iOS << "" << QStringList();
        QTest::newRow("wrong side at the front") << "card-wrong-side" << front << Platform::android
            << "Hãy sử dụng đúng mặt giấy tờ tùy thân"
            << QStringList{"REGISTER_eKYC_OCR_CMND_FRONT_precheck_fail {\"dataArray\": [{\"Wrong_side\": \"\"}]}"};
        QTest::newRow("wrong side at the back") << "card-wrong-side" << back << Platform::iOS
            << "Hãy sử dụng đúng mặt giấy tờ tùy thân"
            << QStringList{"REGISTER_eKYC_OCR_CMND_BACK_precheck_fail {\"dataArray\": [{\"Wrong_side\": \"\"}]}"};
        QTest::newRow("glare at the front") << "card-rejected" << front << Platform::iOS
            << "Tránh để giấy tờ bị chói sáng hoặc che khuất thông tin"
            << QStringList{"REGISTER_eKYC_OCR_CMND_FRONT_precheck_fail {\"dataArray\": [{\"Invalid_ID_Information\": \"\"}]}"};
        QTest::newRow("glare at the back") << "card-rejected" << back << Platform::android
            << "Tránh để giấy tờ bị chói sáng hoặc che khuất thông tin"
            << QStringList{"REGISTER_eKYC_OCR_CMND_BACK_precheck_fail {\"dataArray\": [{\"Invalid_ID_Information\": \"\"}]}"};
        // The one rejection without an event: the customer gets a message, but the host is not
        // told. In the outcome table this is the background class with its empty key.
        QTest::newRow("no card") << "card-none" << front << Platform::android << "Vui lòng đưa giấy tờ tùy thân vào khung"
                                 << QStringList();
    }
    void eachCardOutcome()
    {
        QFETCH(QString, sceneName);
        QFETCH(QString, side);
        QFETCH(Platform, platform);
        QFETCH(QString, message);
        QFETCH(QStringList, events);
        // Replaces the module that init() made, so everything below that takes a context, a
        // navigator or a camera has to come after this line.
        filming(sceneName);
        // Picks the path of the tap, a still on iOS or a frame on Android, and so must be set
        // before the screen is built.
        context().platform().setCurrent(platform);
        const bool front = side == QLatin1String("front");
        const QString route = front ? "/step_three_front_camera" : "/step_three_back_camera";
        // Listens before the route is pushed and the screen is built, so an event sent by either
        // step would show up as an extra in the exact comparison below.
        HostRecorder host(context().channels());
        navigation().pushNamed(route);
        CaptureScreen screen(*module, side);
        QVERIFY(screen.controller->isCameraInitialized());
        screen.tap();
        QCOMPARE(host.events(), events);
        if (platform == Platform::iOS) {
            // the camera's still is personal data: written where only this user reads, gone once analysed
            const QDir stills(screen.camera.captureFolder());
            // Checked first because listing a folder that does not exist also gives an empty list,
            // and the next check would then pass without a still ever having been written.
            QVERIFY(stills.exists());
            QCOMPARE(stills.entryList(QDir::Files), QStringList());
            // The mask keeps the read and execute bits of group and others, and the result must be
            // empty. A folder with mode 0700 passes; one with 0755 would leave all four flags set.
            QCOMPARE(QFileInfo(stills.path()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup
                                                                | QFileDevice::ExeOther | QFileDevice::ExeGroup),
                     QFileDevice::Permissions());
        }
        if (message.isEmpty()) {
            // uploaded: the camera is let go before the review replaces the capture screen
            QTRY_COMPARE(navigation().routingHistory(), QStringList({front ? EKycStepThreeNotifier::frontReviewRoute
                                                                               : EKycStepThreeNotifier::backReviewRoute}));
            QCOMPARE(screen.camera.openControllers(), 0);
            const QJsonArray sent = sandbox->requestsTo("pid/" + side);
            // One tap makes exactly one upload, so a repeated request would fail here.
            QCOMPARE(sent.size(), 1);
            const QJsonObject part = sent.first().toObject().value("parts").toArray().first().toObject();
            QCOMPARE(part.value("filename").toString(), side + ".jpeg");
            // the window picture scaled to cover 640 x 480 (the window is 328 x 228)
            QCOMPARE((front ? stepThree().reviewFrontImage() : stepThree().reviewBackImage()).size(), QSize(690, 480));
        } else {
            QCOMPARE(front ? stepThree().captureFrontCameraErrorMessage() : stepThree().captureBackCameraErrorMessage(), message);
            QVERIFY(front ? stepThree().isCaptureFrontCameraError() : stepThree().isCaptureBackCameraError());
            QCOMPARE(screen.camera.openControllers(), 1);   // open for the next try
            // Counts every request and not just uploads: a card rejected on the device must cause
            // no traffic at all.
            QCOMPARE(sandbox->requests().size(), 0);
            QCOMPARE(navigation().routingHistory(), QStringList({route}));
        }
        // Holds on both branches. A flag left set would keep the capture control spinning.
        QVERIFY(!stepThree().isLoading());
    }

    // Every row of the outcome table, on both sides.
    void outcomeTable_data()
    {
        QTest::addColumn<int>("outcome");   // -1: no outcome at all
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        using C = ekyc_sdk::CardValidationClass;
        // A cut edge further down shows this same text but has a key, so the text alone does not
        // tell whether the host gets an event.
        QTest::newRow("background") << int(C::invalid_background) << "Vui lòng đưa giấy tờ tùy thân vào khung" << "";
        // Valid classes are in the table too: with false as the last argument of takePicture(),
        // they end as a message and nothing is uploaded.
        QTest::newRow("valid CCCD front") << int(C::valid_front_CCCD) << "Mặt trước CCCD hợp lệ" << "";
        QTest::newRow("valid chip back") << int(C::valid_back_chip) << "Mặt sau CCCD găn chíp hợp lệ" << "";
        QTest::newRow("passport") << int(C::valid_PASSPORT) << "Hộ chiếu hợp lệ" << "";
        QTest::newRow("hand on a CMND back") << int(C::invalid_hand_cover_CMND_back)
                                             << "Tránh để giấy tờ bị chói sáng hoặc che khuất thông tin" << "Invalid_ID_Information";
        QTest::newRow("glare on a CMND back") << int(C::invalid_spotlight_CMND_back)
                                              << "Tránh để giấy tờ bị chói sáng hoặc che khuất thông tin" << "Invalid_ID_Information";
        QTest::newRow("cut chip front") << int(C::invalid_cut_edge_CHIP_front) << "Vui lòng đưa giấy tờ tùy thân vào khung"
                                        << "Out_Of_Frame";
        QTest::newRow("wrong side") << int(C::invalid_SIDE) << "Hãy sử dụng đúng mặt giấy tờ tùy thân" << "Wrong_side";
        QTest::newRow("none") << -1 << "Không tồn tại" << "";
    }
    void outcomeTable()
    {
        QFETCH(int, outcome);
        QFETCH(QString, text);
        QFETCH(QString, key);
        // The sign is the marker, so this works while the classes have values of 0 or more. Naming
        // std::optional on one arm gives the two arms a common type.
        const auto cardClass = outcome < 0 ? std::nullopt : std::optional(ekyc_sdk::CardValidationClass(outcome));
        QImage picture(690, 480, QImage::Format_RGBA8888);
        picture.fill(Qt::gray);
        for (const CardSide side : {CardSide::front, CardSide::back}) {
            // A new recorder for each side, so the event of the front is not counted again for the
            // back, which runs on the same module.
            HostRecorder host(context().channels());
            QObject screen;
            // QFAIL returns only from the lambda, but it marks the test as failed, which is enough
            // to catch an upload that should not happen.
            OnCardValidationCallback callback(side, stepThree(), context().events(), context().toasts(), &screen, [] { QFAIL("nothing is uploaded"); });
            callback.takePicture(picture, cardClass, false);
            const bool front = side == CardSide::front;
            QCOMPARE(front ? stepThree().captureFrontCameraErrorMessage() : stepThree().captureBackCameraErrorMessage(), text);
            QVERIFY(front ? stepThree().isCaptureFrontCameraError() : stepThree().isCaptureBackCameraError());
            // Built as the host receives it. With the key Wrong_side the front gives
            // REGISTER_eKYC_OCR_CMND_FRONT_precheck_fail {"dataArray": [{"Wrong_side": ""}]}.
            const QString event = OnCardValidationCallback::precheckFailEvent(side) + " {\"dataArray\": [{\"" + key + "\": \"\"}]}";
            QCOMPARE(host.events(), key.isEmpty() ? QStringList() : QStringList{event});
            QVERIFY(!stepThree().isLoading());
        }
    }

    void noPictureIsAnErrorToast()
    {
        QObject screen;
        OnCardValidationCallback front(CardSide::front, stepThree(), context().events(), context().toasts(), &screen, {});
        OnCardValidationCallback back(CardSide::back, stepThree(), context().events(), context().toasts(), &screen, {});
        // Neither a picture nor an outcome: the capture itself gave nothing. Each side has its own
        // toast text, so the order of these two calls is the order of the list below.
        front.takePicture(std::nullopt, std::nullopt, false);
        back.takePicture(std::nullopt, std::nullopt, false);
        QCOMPARE(module->navigator.toastsShown(), QStringList({"Take picture failed", "Lỗi khi chụp ảnh"}));
        // The toast stands alone. The error flag belongs to the message box about a card, and no
        // card was judged.
        QVERIFY(!stepThree().isCaptureFrontCameraError());
    }

    void aTapBeforeTheFirstFrameDoesNothing()
    {
        HostRecorder host(context().channels());
        CameraFaults faults;
        faults.initializeError = true;   // no frame ever comes
        CaptureScreen screen(*module, "front", faults);
        QCOMPARE(screen.controller->cameraMessage(), CameraSession::cameraFailedMessage);
        // With no frame to analyse, capture() must still finish, otherwise tap() reports that the
        // validator did not answer.
        screen.tap();
        QVERIFY(host.events().isEmpty());
        QVERIFY(!stepThree().isCaptureFrontCameraError());
        // The failed start is told by the camera message alone, so a tap adds no toast and no
        // message box.
        QCOMPARE(toastMessages(module->navigator), QStringList());
    }

    void aFailedStillIsAToastAndTheScreenStaysUsable()
    {
        // Only the still can fail with takePictureError, so the test needs the iOS path.
        context().platform().setCurrent(Platform::iOS);
        CameraFaults faults;
        faults.takePictureError = true;
        navigation().pushNamed("/step_three_back_camera");
        CaptureScreen screen(*module, "back", faults);
        screen.tap();
        QCOMPARE(toastMessages(module->navigator),
                 QStringList({"Error occured while taking picture: CameraException(takePictureFailed, the still could not be captured)"}));
        QVERIFY(!stepThree().isLoading());
        QCOMPARE(screen.camera.openControllers(), 1);
        // the customer can try again
        screen.camera.setFaults({});
        // The same controller is tapped again with the faults cleared, which shows that the failed
        // still left it neither busy nor closed.
        screen.tap();
        QTRY_COMPARE(navigation().routingHistory(), QStringList({EKycStepThreeNotifier::backReviewRoute}));
    }

    void backIconsLetTheCameraGo()
    {
        navigation().pushNamed("/step_three");
        navigation().pushNamed("/step_three_front_camera");
        {
            // The inner block destroys the front screen before the back one is built, as both
            // count on the same camera.
            CaptureScreen screen(*module, "front");
            // Puts the side in the state after a rejected card, so that the back icon has
            // something to clear.
            stepThree().setIsCaptureFrontCameraError(true);
            stepThree().setCaptureFrontCameraErrorMessage("x");
            screen.controller->onBackPressed();
            QCOMPARE(screen.camera.openControllers(), 0);
            QCOMPARE(navigation().routingHistory(), QStringList({"/step_three"}));
            QVERIFY(!stepThree().isCaptureFrontCameraError());
        }
        // The history goes from step three to the front review, then gets the back camera on top.
        // The back icon there must uncover the review and not return to step three.
        navigation().pushReplacementNamed(EKycStepThreeNotifier::frontReviewRoute);
        navigation().pushNamed("/step_three_back_camera");
        CaptureScreen screen(*module, "back");
        screen.controller->onBackPressed();
        QCOMPARE(screen.camera.openControllers(), 0);
        QCOMPARE(navigation().routingHistory(), QStringList({EKycStepThreeNotifier::frontReviewRoute}));
    }

    void closingTheScreenLetsTheCameraGo()
    {
        CaptureScreen screen(*module, "front");
        QCOMPARE(screen.camera.openControllers(), 1);
        // The controller is destroyed without the back icon, as when the screen is removed by
        // other means. Its destructor alone has to release the camera.
        screen.controller.reset();
        QCOMPARE(screen.camera.openControllers(), 0);
    }
};

QTEST_MAIN(TestStepThreeCapture)
#include "test_step_three_capture.moc"
