// The recording screen's state machine on a manual clock: the capture states, the guidance and
// its throttles, the voice prompts, the countdown, the recording, the upload's outcomes and
// dialogs, and the controls. The camera is the simulated one (small frames); the face pipeline is
// left out, so each test hands the screen the outcomes it needs.
#include <QCoro/QCoroTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include "apis/api_helper.h"
#include "face_capture/face_screen_config.h"
#include "flow_test_support.h"
#include "helpers/build_settings.h"
#include "liveness/ekyc_step_three_liveness_notifier.h"
#include "liveness/liveness_screen_controller.h"
#include "liveness_test_support.h"
#include "navigation/navigator_helper.h"
#include "recording_navigator.h"
#include "test_context.h"

using namespace ekyc;
using namespace ekyc::test;
using State = EKycStepThreeLivenessNotifier::CaptureState;

// uploadOutcomes keeps a whole reply in each data row, so the type must be known to Qt's meta-type
// system for the column and for QFETCH.
Q_DECLARE_METATYPE(ekyc::HttpReply)

namespace {

// The macro has to expand to a string literal, because the file name is joined to it at compile
// time.
const QString kCustomerScene = QStringLiteral(EKYC_TEST_SCENE_DIR "/customer.json");
// What the error dialog says when the reply gives no message that can be shown, and also when the
// recording leaves no video file to send.
const QString kDefaultFailure = QStringLiteral("Không nhận diện được khuôn mặt, vui lòng thử lại");
// A VALID outcome puts this line up, and it stays through the countdown whatever outcomes follow.
const QString kValidText = QStringLiteral("Video sẽ tự động bắt đầu, vui lòng giữ nguyên khuôn mặt");

// The body goes in as raw bytes and is not checked, so a row can also hand the screen something
// that is not JSON, such as the 502 page.
HttpReply jsonReply(int status, const QByteArray &body) { return HttpReply{status, {}, body}; }

// Builds the path as AudioLog lists it: sound("no_mask") gives "assets/sounds/no_mask.mp3".
QString sound(const char *name) { return QStringLiteral("assets/sounds/%1.mp3").arg(QLatin1String(name)); }

// The texts of the alerts open on the navigator, bottom first, as "objectName: paragraph".
QStringList alerts(const Navigator &navigator)
{
    QStringList texts;
    for (const Route &entry : navigator.entries()) {
        // Dialogs are told apart from the pages on the same navigator by their QML file, so
        // renaming that file would make this list come out empty.
        if (entry.component.fileName() != QLatin1String("AlertDialog.qml")) continue;
        // A dialog pushed without an objectName counts as "alertDialog", so one with the single
        // paragraph "lỗi" reads "alertDialog: lỗi". Several paragraphs are joined with a bar.
        texts << entry.properties.value(QStringLiteral("objectName"), QStringLiteral("alertDialog")).toString() + QStringLiteral(": ")
                     + entry.properties.value(QStringLiteral("paragraphs")).toStringList().join(QLatin1Char('|'));
    }
    return texts;
}

} // namespace

// Each test plays the pipeline's part by calling the screen's two callbacks itself. Time runs on
// two tracks: the screen's delays move only when step() advances the manual clock, while
// coroutines and camera work need the real event loop. That is why a step is often followed by a
// QTRY check instead of a plain one.
class TestLivenessScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestContext> module;
    // These three point into module. init() sets them again for each test, and they must not be
    // used once cleanup() has reset it.
    ManualClock *clock = nullptr;
    RecordingNavigator *navigator = nullptr;
    NavigatorHelper *navigation = nullptr;
    std::unique_ptr<HostRecorder> host;
    // Its opened list gains one controller per opening and keeps the released ones, so the size
    // counts openings and back() is the latest camera.
    std::unique_ptr<SceneCameras> cameras;
    // Shared with the screen through services(): played lists the cues started, in order, and
    // finishSound() ends the one still playing.
    std::shared_ptr<AudioLog> audio;
    QList<HttpReply> replies;         // answered to the uploads, in turn
    QStringList uploaded;             // the files uploaded, each read when it was sent
    // Runs parallel to uploaded, index for index. The bytes are kept here because the video file
    // is deleted once its upload is over.
    QList<QByteArray> uploadedBytes;
    bool holdUploads = false;         // uploads wait until this is false
    // Declared after the module, cameras and audio it works with, so it is also destroyed before
    // them.
    std::unique_ptr<LivenessScreenController> screen;

    // The notifier belongs to the module and not to the screen, so it can still be asked after the
    // screen has closed.
    EKycStepThreeLivenessNotifier &holder() { return module->holder<EKycStepThreeLivenessNotifier>(); }

    // Builds a new set on each call, so a test can change its copy (the processing, the camera
    // list, the pipeline factory) before making the screen.
    LivenessScreenServices services()
    {
        LivenessScreenServices s = testServices(module->context(), *cameras, ResolutionPreset::low, audio);
        // Stands in for the server: it notes the file and its content first, then waits as long as
        // holdUploads is set, then answers. A test can therefore see that an upload has started
        // while its reply is still out.
        s.uploadVideo = [this](QString file) -> QCoro::Task<HttpReply> {
            QFile video(file);
            uploaded << file;
            // A file that cannot be opened adds an empty array, which keeps this list in step with
            // uploaded.
            uploadedBytes << (video.open(QIODevice::ReadOnly) ? video.readAll() : QByteArray());
            while (holdUploads) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            // Each queued reply serves one upload. With none queued the upload succeeds, so a test
            // that wants a failure must queue it before the recording ends.
            co_return replies.isEmpty() ? jsonReply(200, R"({"status":"SUCCESS"})") : replies.takeFirst();
        };
        return s;
    }

    // The screen shown on top of the instruction screen, its camera open and waiting for a face.
    void showScreen(bool waitForCamera = true)
    {
        // Both routes are needed: leaving the recording screen by "Bỏ qua" goes back to the
        // instruction route below it.
        navigation->pushNamed(QStringLiteral("/step_three_liveeness_instruction"));
        navigation->pushNamed(QStringLiteral("/step_three_liveness"));
        screen = std::make_unique<LivenessScreenController>(services());
        screen->setScreenSize(QSizeF(360, 780));
        screen->onShown();
        step(*clock, 600);   // 300 ms to the reset, which waits 300 ms more
        // A test whose camera is set to fail passes false, since the wait could only time out.
        if (waitForCamera) waitForTheCamera();
    }
    // QTRY_VERIFY evaluates its expression again and again. While the camera is not ready, the
    // right-hand side moves the manual clock by 10 ms and the comma makes the result false, so
    // each retry lets both the event loop and the screen's timers advance.
    void waitForTheCamera() { QTRY_VERIFY(screen->isCameraInitialized() || (step(*clock, 10), false)); }

    // Needs a screen that is waiting for a face with its camera open; in another state the VALID
    // outcome would not start a countdown.
    void reachRecording()
    {
        screen->onFaceLivenessCallback(true, QStringLiteral("VALID"), QString());
        // The countdown stands at 3 at once, reaches 0 after 3000 ms and holds there for one more
        // second, so recording begins at 4000 ms.
        step(*clock, 4000);
        // Starting the recording finishes on the event loop, so the state may change a little
        // after the clock has been stepped.
        QTRY_COMPARE(holder().captureButtonState(), int(State::recording));
    }

    // Records to the end; the upload runs with the next reply.
    void recordToTheEnd()
    {
        reachRecording();
        // Recording starts with 7 seconds left, so eight seconds carry it past its end and into
        // the upload.
        step(*clock, 8000);
        // Counts over the whole test: the first call waits for one upload in the list, the third
        // call for three.
        QTRY_COMPARE(uploaded.size(), 1 + uploadCount);
        ++uploadCount;
    }
    // Recordings that recordToTheEnd() has brought to their upload in this test; init() puts it
    // back to 0.
    int uploadCount = 0;

    // A button of the alert on top ("Bỏ qua" 0, "Thử lại" 1; "Đóng" 0), and what it sets off.
    void choose(int button)
    {
        // The button's index is the result the dialog is popped with, so this acts on whatever
        // lies on top of the navigator.
        navigator->pop(button);
        QCoreApplication::processEvents();   // the dialog's answer reaches the screen
    }

private slots:
    void init()
    {
        // Comes first, because the clock, the navigator, the channels and the platform used below
        // are taken from it.
        module = std::make_unique<TestContext>(TestContext::Setup::on(Platform::other));
        clock = &module->clock;
        navigator = &module->navigator;
        navigation = &module->navigation();
        host = std::make_unique<HostRecorder>(module->context().channels());
        cameras = std::make_unique<SceneCameras>(CameraScene::load(kCustomerScene), module->context().platform(), *clock);
        // A new log per test, made before services() is called, since the services take this
        // pointer along.
        audio = std::make_shared<AudioLog>();
        replies.clear();
        uploaded.clear();
        uploadedBytes.clear();
        uploadCount = 0;
        holdUploads = false;
    }
    void cleanup()
    {
        // The order matters: the screen uses the cameras, the clock and the navigator, so it goes
        // first, and the module that owns the clock and navigator goes last.
        screen.reset();
        // Catches videos that a test left behind by ending early. Removing a file that is already
        // gone just returns false.
        for (const QString &file : uploaded) QFile::remove(file);
        host.reset();
        cameras.reset();
        module.reset();
    }

    // The app going to the background releases the camera; returning opens the same camera
    // again. A window merely losing the focus (inactive) changes nothing.
    void backgroundReleasesTheCameraAndReturnReopensIt()
    {
        showScreen();
        QCOMPARE(cameras->opened.size(), size_t(1));
        // Emitting the signal by hand gives the screen the same notice as a real change, while the
        // test application itself stays as it is.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        step(*clock, 100);
        QVERIFY(cameras->opened[0]->isInitialized());
        emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
        // The release is not immediate, so the clock is stepped between the checks until the
        // controller has let the camera go.
        QTRY_VERIFY(!cameras->opened[0]->isInitialized() || (step(*clock, 10), false));
        QVERIFY(!screen->isCameraInitialized());
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTRY_VERIFY(screen->isCameraInitialized() || (step(*clock, 10), false));
        // Coming back makes a second controller; the released one is not started again.
        QCOMPARE(cameras->opened.size(), size_t(2));
        QCOMPARE(cameras->opened[1]->description().lensDirection, CameraLensDirection::front);
        screen->close();   // left: a later return opens nothing
        step(*clock, 100);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        step(*clock, 100);
        // Still two: after close(), neither the suspend nor the return reached the cameras.
        QCOMPARE(cameras->opened.size(), size_t(2));
    }

    // Does not use showScreen(), because that steps past the very moment this test looks at.
    void firstShownOpensTheFrontCameraAndWaitsForAFace()
    {
        screen = std::make_unique<LivenessScreenController>(services());
        screen->setScreenSize(QSizeF(360, 780));
        screen->onShown();
        // Ten milliseconds short of the two 300 ms waits, so no camera may have been asked for
        // yet; the next 10 ms complete the 600.
        step(*clock, 590);
        QVERIFY(cameras->opened.empty());
        step(*clock, 10);
        QCOMPARE(cameras->opened.size(), size_t(1));
        QCOMPARE(cameras->opened[0]->description().lensDirection, CameraLensDirection::front);
        QCOMPARE(holder().captureButtonState(), int(State::waitingForFace));
        QCOMPARE(holder().livenessMessage(), QStringLiteral("Đưa mặt vào khung hình"));
        // The full values both counters start from, 3 for the countdown and 7 for the recording,
        // are in place before a face is seen.
        QCOMPARE(screen->countDownValue(), 3);
        QCOMPARE(screen->recordSecondsLeft(), 7);
    }

    // The pipeline is told the guide window under the oval, the camera that films (the front
    // camera, index 1) and the detector processing of the build settings; the window follows the
    // screen's size when the view learns it late.
    void pipelineConfiguration()
    {
        // Holds on to the same config object the screen was given, so changes the screen makes
        // later can be read here without asking for it again.
        ekyc_sdk::SdkConfigPtr given;
        LivenessScreenServices s = services();
        s.processing = ekyc_sdk::FaceDetectorProcessing::bilinearWithWeightedNms;
        s.makePipeline = [&given](ekyc_sdk::SdkConfigPtr config, auto, auto) {
            // An empty pointer is a valid answer from the factory: the screen then runs without a
            // pipeline, and only the config is of interest here.
            given = config;
            return std::unique_ptr<ekyc_sdk::FaceValidation>();
        };
        screen = std::make_unique<LivenessScreenController>(s);
        // Shown on purpose before a size is set; the config made now has to be corrected by the
        // setScreenSize call further down.
        screen->onShown();
        QVERIFY(given);
        QCOMPARE(given->cameraDescription.lensDirection, CameraLensDirection::front);
        QCOMPARE(given->cameraDescription.sensorOrientation, 270);
        QCOMPARE(given->validationStep, ekyc_sdk::ValidationStep::CARDBACK);
        QCOMPARE(given->faceDetectorProcessing, ekyc_sdk::FaceDetectorProcessing::bilinearWithWeightedNms);
        screen->setScreenSize(QSizeF(390, 844));
        QCOMPARE(given->screenSize, QSizeF(390, 844));
        // The window takes the full width and sits in the middle of the height: 173 above, 498 for
        // the window and 173 below make 844.
        QCOMPARE(QRectF(given->maskView.left, given->maskView.top, given->maskView.width, given->maskView.height),
                 QRectF(0, 173, 390, 498));
        // Updating the size must leave the rest of the config alone, the filming camera included.
        QCOMPARE(given->cameraDescription.lensDirection, CameraLensDirection::front);
    }

    void processingSetting_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("processing");
        const int nearest = int(ekyc_sdk::FaceDetectorProcessing::nearestWithHardNms);
        // Empty settings mean that no override file is written or loaded, so this row reads the
        // value built into the program.
        QTest::newRow("compiled in") << QByteArray() << nearest;
        QTest::newRow("reference") << QByteArray(R"({"faceDetection": {"processing": "bilinearWithWeightedNms"}})")
                                   << int(ekyc_sdk::FaceDetectorProcessing::bilinearWithWeightedNms);
        // This row and the two below load without an error, yet name no known processing. The
        // choice then falls back to the nearest-pixel one instead of failing.
        QTest::newRow("empty") << QByteArray(R"({"faceDetection": {"processing": ""}})") << nearest;
        QTest::newRow("unknown") << QByteArray(R"({"faceDetection": {"processing": "sharpest"}})") << nearest;
        QTest::newRow("not a text") << QByteArray(R"({"faceDetection": {"processing": 2}})") << nearest;
    }
    void processingSetting()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, processing);
        QTemporaryDir dir;
        BuildSettings compiledIn;
        if (!settings.isEmpty()) {
            QFile file(dir.filePath(QStringLiteral("settings.json")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(settings);
            // Closed before loading, so that the bytes are on disk when loadOverride opens the
            // file by its name.
            file.close();
            QVERIFY(compiledIn.loadOverride(file.fileName()));
        }
        const auto chosen = faceDetectorProcessing(compiledIn);
        // Compared as integers, which lets a failing row print both values.
        QCOMPARE(int(chosen), processing);
    }

    void outcomesWhileWaitingForAFace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("event");
        // Four outcomes (mask, cover, hand and sunglasses) send the host this same event, although
        // their texts and cues differ.
        const QString covered = QStringLiteral(R"({"dataArray": [{"Face_covered": ""}]})");
        QTest::newRow("mask") << "MASK" << "Hãy bỏ khẩu trang" << sound("no_mask") << covered;
        QTest::newRow("cover") << "COVER" << "Khuôn mặt bị che" << sound("cover") << covered;
        QTest::newRow("hand") << "HAND" << "Khuôn mặt bị che" << sound("cover") << covered;
        QTest::newRow("sunglasses") << "SUNGLASSES" << "Hãy bỏ kính" << sound("sunglasses") << covered;
        QTest::newRow("two faces") << "TWO_FACE" << "Nhiều khuôn mặt trong hình" << sound("two_face")
                                   << R"({"dataArray": [{"Many_Faces": ""}]})";
        QTest::newRow("small face") << "SMALL_FACE" << "Đưa mặt lại gần hơn" << sound("closer")
                                    << R"({"dataArray": [{"Closer_Face": ""}]})";
        QTest::newRow("no face") << "NO_FACE" << "Đưa mặt vào khung hình" << sound("no_face")
                                 << R"({"dataArray": [{"No_Face": ""}]})";
        // A name the screen has no guidance for clears the line and plays nothing, but the host is
        // still told, with an empty array.
        QTest::newRow("other") << "DEEPFAKE" << "" << "" << R"({"dataArray": []})";
    }
    void outcomesWhileWaitingForAFace()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // From here on the name means the fetched path and hides the helper function sound().
        QFETCH(QString, sound);
        QFETCH(QString, event);
        showScreen();
        screen->onFaceLivenessCallback(false, name, QString());
        QCOMPARE(holder().livenessMessage(), text);
        QCOMPARE(audio->played, sound.isEmpty() ? QStringList() : QStringList{sound});
        // The whole list is compared, so this also shows that opening the screen reported nothing.
        // The event name is the same in each row and only the payload tells the outcomes apart.
        QCOMPARE(host->events(), QStringList{QStringLiteral("REGISTER_eKYC_OCR_CMND_BACK_precheck_fail ") + event});
        QCOMPARE(holder().captureButtonState(), int(State::waitingForFace));
    }

    // The guidance line changes at most once a second; the voice never repeats a cue back to
    // back and never cuts a cue off.
    void guidanceIsThrottledAndCuesDoNotRepeat()
    {
        showScreen();
        screen->onFaceLivenessCallback(false, QStringLiteral("NO_FACE"), QString());
        // At 400 ms the line's one-second hold from NO_FACE is still on, so the MASK text that
        // follows is dropped, not shown later.
        step(*clock, 400);
        screen->onFaceLivenessCallback(false, QStringLiteral("MASK"), QString());
        QCOMPARE(holder().livenessMessage(), QStringLiteral("Đưa mặt vào khung hình"));   // within the second
        QCOMPARE(audio->played, QStringList{sound("no_face")});                           // no_face still playing
        audio->finishSound();
        // Makes 1100 ms since the first line, so the text may change again and only the rule
        // against repeating a cue keeps the voice silent.
        step(*clock, 700);
        screen->onFaceLivenessCallback(false, QStringLiteral("NO_FACE"), QString());
        QCOMPARE(holder().livenessMessage(), QStringLiteral("Đưa mặt vào khung hình"));
        QCOMPARE(audio->played, QStringList{sound("no_face")});                           // the same cue again: silent
        // The NO_FACE just handled may have started a new hold, so another full second has to pass
        // before MASK can take the line.
        step(*clock, 1100);
        screen->onFaceLivenessCallback(false, QStringLiteral("MASK"), QString());
        QCOMPARE(holder().livenessMessage(), QStringLiteral("Hãy bỏ khẩu trang"));
        QCOMPARE(audio->played, (QStringList{sound("no_face"), sound("no_mask")}));
        // NO_FACE, MASK, NO_FACE, MASK: the MASK whose text and cue were held back is reported as
        // well, so the throttles do not apply to the host's events.
        QCOMPARE(host->events().size(), 4);   // every outcome handled is reported
    }

    void validFaceCountsDownThenRecords()
    {
        showScreen();
        screen->onFaceLivenessCallback(true, QStringLiteral("VALID"), QString());
        QCOMPARE(holder().livenessMessage(), kValidText);
        QCOMPARE(holder().captureButtonState(), int(State::countingDown));
        QCOMPARE(audio->played, QStringList{sound("intro")});
        // Starts with the value shown at once, so the three steps below give four entries.
        QList<int> shown{screen->countDownValue()};
        for (int second = 1; second <= 3; ++second) {
            step(*clock, 1000);
            shown << screen->countDownValue();
        }
        QCOMPARE(shown, (QList<int>{3, 2, 1, 0}));
        // Reaching 0 does not start the recording yet; that takes the further second stepped
        // below.
        QCOMPARE(holder().captureButtonState(), int(State::countingDown));
        // further outcomes change nothing now
        screen->onFaceLivenessCallback(false, QStringLiteral("MASK"), QString());
        // A reading of 80 would count as a head turn during recording, but must not move the step
        // before it.
        screen->onFaceDetectionCallback(true, QStringLiteral("VALID"), 80);
        QCOMPARE(holder().livenessMessage(), kValidText);
        step(*clock, 1000);
        QTRY_COMPARE(holder().captureButtonState(), int(State::recording));
        QVERIFY(cameras->opened.back()->isRecordingVideo());
        QCOMPARE(screen->recordSecondsLeft(), 7);
        // No step has been chosen until the first head reading of the recording arrives.
        QCOMPARE(screen->livenessStep(), -1);
        const QStringList events = host->events();
        QCOMPARE(events.mid(events.size() - 2), (QStringList{QStringLiteral("REGISTER_eKYC_VIDEO_START {\"dataArray\": []}"),
                                                             QStringLiteral("reg_ekyc_liveness_start {\"dataArray\": []}")}));
    }

    // While recording the step follows the head pose; the line and the voice say the step the
    // reading found, the one before it changed.
    void headTurnGuidanceFollowsThePose_data()
    {
        QTest::addColumn<QList<double>>("percents");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("finalStep");
        // Traced: 0 finds the opening step and says "centre", then asks for left; -60 is a left
        // turn and leads on to right; 70 is a right turn and leads to hold. Hold is final, so 0
        // and -80 change nothing and the step ends at 3.
        QTest::newRow("left, right, hold") << QList<double>{0, -60, 70, 0, -80}
                                           << QStringList{"Đưa mặt vào giữa khung hình", "Quay sang trái", "Quay sang phải",
                                                          "Giữ nguyên khuôn mặt", "Giữ nguyên khuôn mặt"}
                                           << 3;
        // A right turn of 51 while left is still asked for goes directly to hold, so "turn right"
        // is never said; the -90 after it cannot undo that.
        QTest::newRow("straight to hold") << QList<double>{10, 51, -90}
                                          << QStringList{"Đưa mặt vào giữa khung hình", "Quay sang trái", "Giữ nguyên khuôn mặt"}
                                          << 3;
        // Before hold the step can go back: -70 first makes the next line "turn right", then the
        // near-straight 20 brings "turn left" back, and 0 leaves it at step 1.
        QTest::newRow("back from right to left") << QList<double>{-70, 20, 0}
                                                 << QStringList{"Đưa mặt vào giữa khung hình", "Quay sang phải", "Quay sang trái"}
                                                 << 1;
    }
    void headTurnGuidanceFollowsThePose()
    {
        QFETCH(QList<double>, percents);
        QFETCH(QStringList, texts);
        QFETCH(int, finalStep);
        showScreen();
        reachRecording();
        QStringList said;
        for (double percent : percents) {
            // The line is read straight after each call, because the callback writes the text of
            // the step it found and then moves the step on.
            screen->onFaceDetectionCallback(true, QStringLiteral("VALID"), percent);
            said << holder().livenessMessage();
            audio->finishSound();
            // A full second opens the line's throttle for the next reading. The longest row takes
            // five of these, which stays within the 7 seconds of recording.
            step(*clock, 1000);
        }
        QCOMPARE(said, texts);
        QCOMPARE(screen->livenessStep(), finalStep);
        // an invalid reading keeps the step
        screen->onFaceDetectionCallback(false, QStringLiteral("NO_FACE"), 0);
        // Checked with a face lost after the last pose, so a short dropout does not send the
        // customer back a step.
        QCOMPARE(screen->livenessStep(), finalStep);
    }

    void uploadOutcomes_data()
    {
        QTest::addColumn<HttpReply>("reply");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("message");
        QTest::newRow("success") << jsonReply(200, R"({"status":"SUCCESS","code":"LIVE-00","data":{"issueDate":"","issueLoc":""}})")
                                 << true << "";
        QTest::newRow("fail with a message") << jsonReply(200, R"({"status":"FAIL","code":"LIVE-02","message":"Khuôn mặt không khớp"})")
                                             << false << "Khuôn mặt không khớp";
        QTest::newRow("fail without a message") << jsonReply(200, R"({"status":"FAIL","code":"LIVE-04"})") << false << kDefaultFailure;
        // This row and the next share the status 408, so the differing messages can only come from
        // the body.
        QTest::newRow("time-out") << jsonReply(408, ApiHelper::videoTimeOutBody) << false << "Time out";
        QTest::newRow("no connection") << jsonReply(408, ApiHelper::videoFailureBody) << false
                                       << "Đã có lỗi xảy ra, vui lòng thử lại";
        QTest::newRow("body not JSON") << jsonReply(502, "<html>Bad gateway</html>") << false << kDefaultFailure;
        // A message that is a number makes the whole reply unusable, so even a SUCCESS status
        // counts as a failure.
        QTest::newRow("wrong JSON type") << jsonReply(200, R"({"status":"SUCCESS","message":7})") << false << kDefaultFailure;
        // The HTTP status outranks the body: a 500 fails although its JSON says SUCCESS.
        QTest::newRow("HTTP error saying success") << jsonReply(500, R"({"status":"SUCCESS"})") << false << kDefaultFailure;
    }
    void uploadOutcomes()
    {
        QFETCH(HttpReply, reply);
        QFETCH(bool, succeeds);
        QFETCH(QString, message);
        showScreen();
        // Queued before recording, because the upload takes its reply as soon as it runs.
        replies << reply;
        recordToTheEnd();
        // An MP4 file opens with a box whose first four bytes are its size and whose next four are
        // its type, so "ftyp" is found at offset 4.
        QVERIFY2(uploadedBytes[0].mid(4, 4) == "ftyp", "the upload is the recorded MP4");
        // The deletion follows the reply, whether the upload succeeded or not, so it has to be
        // waited for.
        QTRY_VERIFY(!QFile::exists(uploaded[0]));   // the face video is not kept
        if (succeeds) {
            QTRY_COMPARE(navigation->routingHistory().last(), QStringLiteral("/step_four_point_one"));
            // The state is already back at the start, ready for a customer who returns from step
            // four.
            QCOMPARE(holder().captureButtonState(), int(State::waitingForFace));
            QCOMPARE(holder().livenessMessage(), QStringLiteral("Thành công"));
            QVERIFY(!cameras->opened.back()->isInitialized());   // released before step four
            QVERIFY(host->events().contains(QStringLiteral("REGISTER_eKYC_VIDEO {\"dataArray\": []}")));
            QVERIFY(alerts(*navigator).isEmpty());
            // back from step four, the camera opens again
            navigation->pop();
            // Popping the route is enough to set the reopening going; the test calls nothing on
            // the screen itself.
            waitForTheCamera();
            QCOMPARE(cameras->opened.size(), size_t(2));
        } else {
            QTRY_COMPARE(alerts(*navigator), QStringList{QStringLiteral("alertDialog: ") + message});
            // Stays stopped while the dialog is up; only the customer's choice leads out of this
            // state.
            QCOMPARE(holder().captureButtonState(), int(State::stopped));
            QCOMPARE(screen->errorCount(), 1);
            QCOMPARE(navigation->routingHistory().last(), QStringLiteral("/step_three_liveness"));
            QCOMPARE(holder().livenessMessage(), QStringLiteral("Đang xử lý video"));
        }
        QCOMPARE(audio->played.last(), sound("uploading"));
    }

    // The upload cue interrupts whatever is playing; no other cue does.
    void uploadCueInterrupts()
    {
        showScreen();
        reachRecording();
        // Ends the cue still playing from the countdown; otherwise "center" would not be allowed
        // to start.
        audio->finishSound();
        screen->onFaceDetectionCallback(true, QStringLiteral("VALID"), 0);   // "center" plays on
        QVERIFY(audio->playing);
        replies << jsonReply(200, R"({"status":"FAIL"})");
        step(*clock, 8000);
        QTRY_COMPARE(audio->played.last(), sound("uploading"));
        // "center" was started once and never finished, so the upload cue really did break into
        // it.
        QCOMPARE(audio->played.count(sound("center")), 1);
    }

    // "Thử lại" opens the camera again and waits for a face; the next start is a retry.
    void retryAfterAFailure()
    {
        showScreen();
        replies << jsonReply(200, R"({"status":"FAIL","message":"x"})");
        recordToTheEnd();
        QTRY_COMPARE(alerts(*navigator).size(), 1);
        choose(1);   // "Thử lại"
        // The choice only schedules the reset; the state changes after the 300 ms stepped next.
        QCOMPARE(holder().captureButtonState(), int(State::stopped));
        step(*clock, 300);
        QCOMPARE(holder().captureButtonState(), int(State::waitingForFace));
        QCOMPARE(holder().livenessMessage(), QStringLiteral("Đưa mặt vào khung hình"));
        waitForTheCamera();
        QCOMPARE(cameras->opened.size(), size_t(2));
        QVERIFY(!cameras->opened[0]->isInitialized());   // the first camera was released
        // Forgets the events of the first attempt, so the last event read below belongs to the
        // retry.
        host->calls.clear();
        reachRecording();
        QCOMPARE(host->events().last(), QStringLiteral("REGISTER_eKYC_VIDEO_RETRY {\"dataArray\": []}"));
    }

    // The third failed upload opens the too-many dialog under the error dialog; "Thử lại" leaves
    // it up, and its "Đóng" returns to step one. A fourth failure shows only the error dialog.
    void thirdFailureOpensTheTooManyDialog()
    {
        // Gives the too-many dialog's "Đóng" a step one to return to, below the instruction and
        // recording routes.
        navigation->pushNamed(QStringLiteral("/step_one"));
        showScreen();
        for (int attempt = 1; attempt <= 3; ++attempt) {
            replies << jsonReply(200, R"({"status":"FAIL","message":"lỗi"})");
            recordToTheEnd();
            // Looks at the last alert, the one on top, since the third failure puts a second
            // dialog beneath it.
            QTRY_VERIFY(!alerts(*navigator).isEmpty() && alerts(*navigator).last() == QStringLiteral("alertDialog: lỗi"));
            // The third round leaves its dialogs open for the checks after the loop.
            if (attempt < 3) {
                QCOMPARE(alerts(*navigator).size(), 1);
                choose(1);
                step(*clock, 300);
                waitForTheCamera();
            }
        }
        const QString tooMany = QStringLiteral("alert_dialog_liveness: Quý khách đã thử quá số lần cho phép, quý khách vui lòng thử lại "
                                               "hoặc đến quầy giao dịch/chi nhánh gần nhất để đăng ký tài khoản.");
        // Bottom first: the error dialog covers the too-many one, so the customer answers it
        // before seeing the other.
        QCOMPARE(alerts(*navigator), (QStringList{tooMany, QStringLiteral("alertDialog: lỗi")}));
        choose(1);   // "Thử lại" on the error dialog
        step(*clock, 300);
        // Retrying resets the screen beneath while the too-many dialog stays open above it.
        QCOMPARE(alerts(*navigator), QStringList{tooMany});
        QCOMPARE(holder().captureButtonState(), int(State::waitingForFace));
        choose(0);   // "Đóng"
        QCOMPARE(navigation->routingHistory().last(), QStringLiteral("/step_one"));
        // The history kept by the helper and the navigator's own stack are separate records, and
        // both must have gone back to step one.
        QCOMPARE(*navigator->entries().back().name, QStringLiteral("/step_one"));
    }

    // "Bỏ qua" leaves the recording screen (and whatever is drawn over it) and lets the camera go.
    void skipLeavesTheScreen()
    {
        showScreen();
        replies << jsonReply(200, R"({"status":"FAIL"})");
        recordToTheEnd();
        QTRY_COMPARE(alerts(*navigator).size(), 1);
        choose(0);   // "Bỏ qua"
        QCOMPARE(navigation->routingHistory().last(), QStringLiteral("/step_three_liveeness_instruction"));
        QCOMPARE(*navigator->entries().back().name, QStringLiteral("/step_three_liveeness_instruction"));
        QVERIFY(!cameras->opened.back()->isInitialized());
        // Long enough for a leftover reset to fire; it would show up as a second opening.
        step(*clock, 5000);
        QCOMPARE(cameras->opened.size(), size_t(1));
    }

    void recordingFailures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("dialog");
        // a recording that cannot start: the toast, then back to the start (camera opened again,
        // waiting for the face that starts a new countdown), never a dead screen
        QTest::newRow("camera missing") << "initializeError" << "Lỗi, không tìm thấy camera" << int(State::waitingForFace) << "";
        QTest::newRow("recording cannot start") << "recordingError" << "Lỗi, không quay được video" << int(State::waitingForFace) << "";
        // Here the recording runs to its end, and the absent file is treated like a failed upload:
        // stopped state, default message in the error dialog.
        QTest::newRow("no video file") << "recordingNoFile" << "" << int(State::stopped) << kDefaultFailure;
    }
    void recordingFailures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, toast);
        QFETCH(int, state);
        QFETCH(QString, dialog);
        // Set before the screen is shown, so the first camera opened already has the fault.
        cameras->service->setFaults(CameraFaults::fromJson({{fault, true}}));
        showScreen(fault != QLatin1String("initializeError"));
        // reachRecording() would not do here, since in two of the rows the recording state is
        // never reached.
        screen->onFaceLivenessCallback(true, QStringLiteral("VALID"), QString());
        step(*clock, 4000);
        if (!dialog.isEmpty()) step(*clock, 8000);   // to the end of the recording
        // Counted before the reset is stepped, so the check below sees exactly the one opening
        // that the reset adds.
        const size_t openings = cameras->opened.size();
        QTRY_COMPARE(toastMessages(*navigator), toast.isEmpty() ? QStringList() : QStringList{toast});
        if (!toast.isEmpty()) {
            // The reset needs 600 ms in its two waits; the rest is margin.
            step(*clock, 700);   // the reset
            QCOMPARE(cameras->opened.size(), openings + 1);
            QCOMPARE(holder().livenessMessage(), QStringLiteral("Đưa mặt vào khung hình"));
        }
        QTRY_COMPARE(holder().captureButtonState(), state);
        QTRY_COMPARE(alerts(*navigator), dialog.isEmpty() ? QStringList() : QStringList{QStringLiteral("alertDialog: ") + dialog});
        // Holds for each of the three faults: without a video there is nothing to send.
        QVERIFY(uploaded.isEmpty());
    }

    // The close control releases the camera, then returns to the instruction screen when the ID
    // photos were reviewed, else to the start of step three (back to it, or opening it).
    void closeControl_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        const QString review = QStringLiteral("/step_three_back_camera_review");
        const QString instruction = QStringLiteral("/step_three_liveeness_instruction");
        const QString liveness = QStringLiteral("/step_three_liveness");
        const QString three = QStringLiteral("/step_three");
        // "before" lists the routes under the recording screen and "after" the full history once
        // it is closed. With the review and the instruction both below, closing just goes back one
        // route.
        QTest::newRow("after the review") << QStringList{three, review, instruction} << QStringList{three, review, instruction};
        // No review and no step three below: step three is opened on top, and the recording route
        // stays in the history under it.
        QTest::newRow("resumed at the instruction") << QStringList{instruction} << QStringList{instruction, liveness, three};
        // Without a review the target is step three, and as it is already below, the routes above
        // it are popped.
        QTest::newRow("step three below") << QStringList{three, instruction} << QStringList{three};
        // The review makes the instruction screen the target, but it is not below, so it is pushed
        // above the recording route.
        QTest::newRow("review without instruction") << QStringList{review} << QStringList{review, liveness, instruction};
    }
    void closeControl()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        for (const QString &route : before) navigation->pushNamed(route);
        navigation->pushNamed(QStringLiteral("/step_three_liveness"));
        screen = std::make_unique<LivenessScreenController>(services());
        screen->onShown();
        step(*clock, 600);
        waitForTheCamera();
        screen->onFaceLivenessCallback(true, QStringLiteral("VALID"), QString());   // the countdown runs
        screen->close();
        // The camera is released first and the navigation comes after it, so the history changes
        // only some time after close() returns.
        QTRY_COMPARE(navigation->routingHistory(), after);
        QVERIFY(!cameras->opened.back()->isInitialized());
        // Longer than the 4 seconds from a valid face to the recording, so a countdown still alive
        // would have acted by now.
        step(*clock, 6000);   // a screen left under the one opened does nothing more
        // The state stays where close() found it, and with no recording tried there is no toast
        // about the camera just released.
        QCOMPARE(holder().captureButtonState(), int(State::countingDown));
        QVERIFY(toastMessages(*navigator).isEmpty());
    }

    void switchCameraFlipsBetweenTheTwo()
    {
        showScreen();
        screen->switchCamera();
        // The old camera is given up at once, before the other one is ready.
        QVERIFY(!screen->isCameraInitialized());
        waitForTheCamera();
        screen->switchCamera();
        waitForTheCamera();
        // One controller per opening: front at the start, back after the first switch, front again
        // after the second.
        QCOMPARE(cameras->opened.size(), size_t(3));
        QCOMPARE(cameras->opened[1]->description().lensDirection, CameraLensDirection::back);
        QCOMPARE(cameras->opened[2]->description().lensDirection, CameraLensDirection::front);
        QVERIFY(!cameras->opened[0]->isInitialized() && !cameras->opened[1]->isInitialized());
    }

    // A device with a single camera: nothing opens, and the recording says the camera is missing.
    void singleCameraDevice()
    {
        LivenessScreenServices s = services();
        // Keeps only the first camera of the list, so the screen has no second entry to film with.
        s.cameras = s.cameras.mid(0, 1);
        screen = std::make_unique<LivenessScreenController>(s);
        screen->onShown();
        step(*clock, 600);
        QVERIFY(cameras->opened.empty());
        // The countdown does not ask for an open camera; the lack of one is noticed only when the
        // recording should start.
        screen->onFaceLivenessCallback(true, QStringLiteral("VALID"), QString());
        step(*clock, 4000);
        QTRY_COMPARE(toastMessages(*navigator), QStringList{QStringLiteral("Lỗi, không tìm thấy camera")});
    }

    // The screen goes while its upload is out: the reply that comes later changes nothing.
    void closedDuringTheUpload()
    {
        showScreen();
        // Set before recording, so the upload is noted in uploaded and then waits instead of
        // answering.
        holdUploads = true;
        recordToTheEnd();
        QCOMPARE(holder().captureButtonState(), int(State::uploading));
        const QStringList history = navigation->routingHistory();
        screen.reset();
        QVERIFY(!cameras->opened.back()->isInitialized());
        // No reply is queued, so the upload now answers SUCCESS, which on a living screen would
        // lead to step four and report the video to the host.
        holdUploads = false;
        // The file goes even though the screen is gone, and its going shows that the waiting
        // coroutine has run on.
        QTRY_VERIFY(!QFile::exists(uploaded[0]));   // the upload has ended
        // A few more turns of the event loop, so that a late effect of the reply would be caught
        // by the checks below.
        QTest::qWait(20);
        QCOMPARE(navigation->routingHistory(), history);
        QVERIFY(alerts(*navigator).isEmpty());
        QVERIFY(!host->events().contains(QStringLiteral("REGISTER_eKYC_VIDEO {\"dataArray\": []}")));
    }
};

// Creates the application object that qGuiApp and the event loop rely on, then runs the private
// slots in their order, with init() and cleanup() around each test and around each of its data
// rows.
QTEST_MAIN(TestLivenessScreen)
#include "test_liveness_screen.moc"
