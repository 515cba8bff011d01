/*
 * Drives a face-checking pipeline from camera frame to callbacks, partly through its real worker
 * threads and partly by calling its internal steps directly. A frame passes a throttle and goes to
 * the detection worker; the answer gives the detection callback, and only a single face in the
 * window leads on to a request to the liveness worker. Other answers give the liveness callback at
 * once. Worker messages arrive through the event loop, so tests wait for readiness before sending
 * and use the QTRY macros for results. The current platform is global state and is reset after
 * each test.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

#include "face_validation.h"
#include "face_worker_threads.h"
#include "frame_builders.h"
#include "model_fixtures.h"
#include "utils/sdk_platform.h"

using namespace ekyc_sdk;

// QFETCH and addColumn carry values in QVariant, which needs these types declared to the meta-type
// system.
Q_DECLARE_METATYPE(ekyc_sdk::CameraLensDirection)
Q_DECLARE_METATYPE(ekyc_sdk::SdkPlatform)
Q_DECLARE_METATYPE(ekyc_sdk::CameraImage)
Q_DECLARE_METATYPE(ekyc_sdk::FaceDetectorProcessing)

namespace {

// The arguments of one detection callback. The window image is kept beside its size so that a test
// can run a second detector on exactly the pixels the worker saw.
struct DetectionCall {
    Detections inWindow;
    QSize window;
    RgbaImage windowImage;
    bool isValid;
    QString name, message;
    double percent;
};

struct LivenessCall {
    bool isValid;
    QString name, message;
};

// The window leaves 173 units free above and below: 844 − 346 = 498 high on a screen 844 high. The
// returned configuration can still be changed, which a test must do before it hands it to make().
SdkConfigPtr faceConfig(CameraLensDirection lens = CameraLensDirection::front)
{
    auto config = std::make_shared<SdkConfig>();
    config->screenSize = QSizeF(390, 844);
    config->maskView = {0, 173, 390, 844 - 346};
    config->validationStep = ValidationStep::CARDBACK;
    config->cameraDescription.lensDirection = lens;
    return config;
}

// A pipeline whose callbacks record what they get.
// The throttle runs on a manual clock: its quiet period passes when the test advances it.
struct Recorder {
    std::vector<DetectionCall> detections;
    std::vector<LivenessCall> liveness;
    ManualClock clock;
    // The callbacks capture this recorder by address, so it must stay where it is and outlive the
    // pipeline. Tests declare the recorder first, which makes it the last to be destroyed.
    std::unique_ptr<FaceValidation> make(SdkConfigPtr config = faceConfig())
    {
        return std::make_unique<FaceValidation>(
            config, clock,
            [this](const Detections &inWindow, const RgbaImage &window, bool isValid, const QString &name,
                   const QString &message, double percent) {
                detections.push_back({inWindow, window.size(), window, isValid, name, message, percent});
            },
            [this](bool isValid, const QString &name, const QString &message) {
                liveness.push_back({isValid, name, message});
            });
    }
};

// Makes a detection by hand for tests that skip the detector. Its width and height are fractions,
// so their product is the face's share of the window. All six landmarks sit on one point and span
// no triangle, so the head-turn percentage means nothing for such a face and tests using it leave
// that value unchecked.
Detection face(double width, double height)
{
    Detection d;
    d.score = 0.95;
    d.xMin = 0.3;
    d.yMin = 0.3;
    d.width = width;
    d.height = height;
    d.landmarks.assign(6, Landmark{0.5, 0.5});
    return d;
}

CameraImage sceneFrame(const QString &picture)
{
    return test::yuvFrameFromImage(QImage(test::demoPicture(picture)), true);
}

} // namespace

class TestFaceValidation : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void texts();
    void triangleArea();
    void headTurnPercentage_data();
    void headTurnPercentage();
    void livenessOutcome_data();
    void livenessOutcome();
    void framesBeforeTheWorkerIsReadyAreDropped();
    void throttleLetsOneFrameThroughPerPeriod();
    void demoFacesThroughTheRealWorkers_data();
    void demoFacesThroughTheRealWorkers();
    void androidFramesAreTurnedBeforeDetection();
    void theWorkerDetectsWithTheConfiguredProcessing_data();
    void theWorkerDetectsWithTheConfiguredProcessing();
    void answerListenerOutcomes_data();
    void answerListenerOutcomes();
    void noSecondLivenessRequestWhileOneIsOut();
    void aFailingRequestStillAnswers_data();
    void aFailingRequestStillAnswers();
    void stopEndsTheWorkersAndTheCallbacks();
    void destroyingWithARequestInFlightIsSafe();
};

// Qt Test calls this after each test function and each data row, also when a check failed and
// returned early. Without it the Android setting of one test would carry over into the next.
void TestFaceValidation::cleanup()
{
    SdkPlatformInfo::setCurrent(SdkPlatform::other);
}

void TestFaceValidation::texts()
{
    QCOMPARE(name(FaceValidationClass::TWO_FACE), QStringLiteral("TWO_FACE"));
    QCOMPARE(enMessage(FaceValidationClass::TWO_FACE), QStringLiteral("Make sure there is only 1 face in the frame"));
    // The comparison is exact, so the trailing space belongs to the expected text.
    QCOMPARE(vnMessage(FaceValidationClass::MASK), QStringLiteral("Đảm bảo khuôn mặt không bị che khuất "));
    QCOMPARE(enMessage(FaceValidationClass::NO_FACE_FRONT), QStringLiteral("Keep your face traight"));
    QCOMPARE(vnMessage(FaceValidationClass::SMALL_FACE), QStringLiteral("Đưa mặt lại gần khung chụp"));
}

// The area is that of the bounding box less the right triangles cut off at its corners. In the
// second case this is 16 − 3 − 4 − 2 = 7, the same as half the cross product, (4 × 4 − 1 × 2) / 2.
void TestFaceValidation::triangleArea()
{
    // Right triangle (0,0) (4,0) (0,3): bounding box 12 less the corner triangles: 6.
    QCOMPARE(FaceValidation::_triangle_area(0, 0, 4, 0, 0, 3), 6.0);
    // The formula as written, for a triangle whose corners leave three pieces: 4×4 box.
    QCOMPARE(FaceValidation::_triangle_area(0, 0, 4, 2, 1, 4), 16.0 - 0.5 * 6 - 0.5 * 8 - 0.5 * 4);
}

void TestFaceValidation::headTurnPercentage_data()
{
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("a2");
    QTest::addColumn<CameraLensDirection>("lens");
    QTest::addColumn<SdkPlatform>("platform");
    QTest::addColumn<double>("percent");
    // The percentage comes from the share a1 / (a1 + a2): 0.5 is straight ahead and a deviation of
    // 0.3 is a full turn. With a1 = 3 and a2 = 1 the share is 0.75, which gives about 83.3. With
    // a1 = 9 it is 0.9, which would give 133 and is clamped to 100.
    const double p = (0.75 - 0.5) / 0.3 * 100;
    QTest::newRow("symmetric") << 2.0 << 2.0 << CameraLensDirection::front << SdkPlatform::iOS << 0.0;
    QTest::newRow("a1 = 3 a2, front, iOS") << 3.0 << 1.0 << CameraLensDirection::front << SdkPlatform::iOS << p;
    QTest::newRow("a1 = 3 a2, back, iOS") << 3.0 << 1.0 << CameraLensDirection::back << SdkPlatform::iOS << -p;
    // The sign depends on lens and platform together: the front camera on Android gives the
    // opposite sign to the front camera on iOS, as the back camera on iOS does.
    QTest::newRow("a1 = 3 a2, front, Android") << 3.0 << 1.0 << CameraLensDirection::front << SdkPlatform::android << -p;
    QTest::newRow("a1 = 9 a2 clamps") << 9.0 << 1.0 << CameraLensDirection::front << SdkPlatform::iOS << 100.0;
    QTest::newRow("a2 = 9 a1 clamps") << 1.0 << 9.0 << CameraLensDirection::front << SdkPlatform::iOS << -100.0;
    QTest::newRow("a2 = 9 a1, back") << 1.0 << 9.0 << CameraLensDirection::back << SdkPlatform::other << 100.0;
}

void TestFaceValidation::headTurnPercentage()
{
    QFETCH(double, a1);
    QFETCH(double, a2);
    QFETCH(CameraLensDirection, lens);
    QFETCH(SdkPlatform, platform);
    QFETCH(double, percent);
    SdkPlatformInfo::setCurrent(platform);
    Recorder recorder;
    auto validation = recorder.make(faceConfig(lens));
    // The function takes a2 first and a1 second, the reverse of the column order; swapping them
    // would flip every sign.
    QVERIFY(std::abs(validation->_computePercent(a2, a1) - percent) < 1e-9);
    // Two empty triangles leave the share as 0 / 0, and the result stays NaN instead of being
    // clamped to a number.
    QVERIFY(std::isnan(validation->_computePercent(0, 0)));
}


void TestFaceValidation::livenessOutcome_data()
{
    QTest::addColumn<int>("wholeCount");
    QTest::addColumn<int>("windowCount");
    QTest::addColumn<QSizeF>("faceSize");
    QTest::addColumn<std::vector<float>>("scores");
    QTest::addColumn<bool>("withScores");
    QTest::addColumn<bool>("isValid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // An area of 0.6 × 0.6 = 0.36, above the small-face limit of 0.25, so that size does not
    // decide these rows.
    const QSizeF big(0.6, 0.6);
    QTest::newRow("valid") << 1 << 1 << big << std::vector<float>{0.9f, 0.1f, 0, 0, 0} << true << true << "VALID" << "Khuôn mặt hợp lệ";
    QTest::newRow("mask") << 1 << 1 << big << std::vector<float>{0.1f, 0.1f, 0.8f, 0, 0} << true << false << "MASK"
                          << "Đảm bảo khuôn mặt không bị che khuất ";
    // Scores 1 and 3 are equal at 0.5 and the lower index wins, so the order of the classes
    // settles ties.
    QTest::newRow("tie of hand and sunglasses: hand") << 1 << 1 << big << std::vector<float>{0, 0.5f, 0, 0.5f, 0} << true << false
                                                      << "HAND" << "Đảm bảo khuôn mặt không bị che khuất ";
    // 0.4 × 0.5 = 0.20 is below 0.25, and this is decided ahead of the class with the best score.
    QTest::newRow("small face wins over valid") << 1 << 1 << QSizeF(0.4, 0.5) << std::vector<float>{0.9f, 0, 0, 0, 0} << true
                                                << false << "SMALL_FACE" << "Đưa mặt lại gần khung chụp";
    // The highest score lies beyond the five classes used in the other rows. Such an index must
    // end as NO_FACE and not as a class of its own.
    QTest::newRow("index 6 of 7 is no face") << 1 << 1 << big << std::vector<float>{0, 0, 0, 0, 0, 0, 1} << true << false
                                             << "NO_FACE" << "Không xác định được khuôn mặt";
    QTest::newRow("no scores") << 1 << 1 << big << std::vector<float>{} << false << false << "NO_FACE"
                               << "Không xác định được khuôn mặt";
    QTest::newRow("two in the frame") << 2 << 1 << big << std::vector<float>{1, 0, 0, 0, 0} << false << false << "TWO_FACE"
                                      << "Đảm bảo chỉ có 1 khuôn mặt trong khung hình";
    // The scores alone would say VALID, but the face count in the window takes precedence over
    // them.
    QTest::newRow("none in the window") << 1 << 0 << big << std::vector<float>{1, 0, 0, 0, 0} << true << false << "NO_FACE"
                                        << "Không xác định được khuôn mặt";
}

void TestFaceValidation::livenessOutcome()
{
    QFETCH(int, wholeCount);
    QFETCH(int, windowCount);
    QFETCH(QSizeF, faceSize);
    QFETCH(std::vector<float>, scores);
    QFETCH(bool, withScores);
    QFETCH(bool, isValid);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Recorder recorder;
    auto validation = recorder.make();
    // The two lists are filled directly, standing in for what an earlier detection answer would
    // have stored: faces in the whole frame and faces in the window. Only the numbers of entries
    // and the size of the box vary between rows.
    validation->_forRecogDetections.assign(static_cast<std::size_t>(wholeCount), face(faceSize.width(), faceSize.height()));
    validation->_forRecogFaceInCenterBox.assign(static_cast<std::size_t>(windowCount), face(faceSize.width(), faceSize.height()));
    // An expected message that never appears fails the test, so the two are announced only for
    // rows that reach the size check: scores present and exactly one face in both lists.
    if (withScores && windowCount == 1 && wholeCount == 1) {
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("livess check small face = ")
                                                   + QString::number(faceSize.width() * faceSize.height())));
        QTest::ignoreMessage(QtInfoMsg, "liveness smallFaceThreshold = 0.25");
    }
    // No scores at all is passed as an empty optional, which is a different case from a list of
    // scores.
    validation->_faceLivenessValidation(withScores ? std::optional(scores) : std::nullopt);
    QCOMPARE(recorder.liveness.size(), std::size_t(1));
    QCOMPARE(recorder.liveness[0].isValid, isValid);
    QCOMPARE(recorder.liveness[0].name, name);
    QCOMPARE(recorder.liveness[0].message, message);
}

void TestFaceValidation::framesBeforeTheWorkerIsReadyAreDropped()
{
    Recorder recorder;
    auto validation = recorder.make();
    QSignalSpy requests(validation.get(), &FaceValidation::detectionRequestSent);
    // Nothing has run the event loop since make(), so the worker's report cannot have been handled
    // yet, however fast the thread started.
    QVERIFY(!validation->isReady()); // the worker reports through the event loop
    validation->runDetect(sceneFrame(QStringLiteral("face_bare.png")));
    QCOMPARE(requests.count(), 0);
    QVERIFY(!validation->isDetecting());
    // Waiting here runs the event loop but does not move the manual clock. The throttle period
    // begun by the dropped frame is therefore still open for the next call, and only advancing the
    // clock by 300 ends it.
    QTRY_VERIFY(validation->isReady());
    validation->runDetect(sceneFrame(QStringLiteral("face_bare.png")));
    QCOMPARE(requests.count(), 0); // still inside the throttle period the dropped frame started
    recorder.clock.advance(300);
    validation->runDetect(sceneFrame(QStringLiteral("face_bare.png")));
    QCOMPARE(requests.count(), 1);
}

void TestFaceValidation::throttleLetsOneFrameThroughPerPeriod()
{
    Recorder recorder;
    auto validation = recorder.make();
    QTRY_VERIFY(validation->isReady() && validation->isLivenessReady());
    QSignalSpy requests(validation.get(), &FaceValidation::detectionRequestSent);
    const CameraImage frame = sceneFrame(QStringLiteral("face_bare.png"));
    // Frames arrive at 0, 29, 58 and so on up to 261, and the clock stands at 290 after the loop.
    // Only the first one becomes a request.
    for (int i = 0; i < 10; ++i) {
        validation->runDetect(frame);
        recorder.clock.advance(29);
    }
    QCOMPARE(requests.count(), 1);
    QVERIFY(validation->isDetecting());
    // The liveness callback comes last for a frame, so once it has arrived the detection callback
    // has too, and both busy flags must be down.
    QTRY_COMPARE(recorder.liveness.size(), std::size_t(1));
    QCOMPARE(recorder.detections.size(), std::size_t(1));
    QVERIFY(!validation->isDetecting());
    QVERIFY(!validation->isRecog());
    // The next period takes the next frame.
    validation->runDetect(frame);
    QCOMPARE(requests.count(), 1);
    // This brings the clock to 300, the end of the period that began with the first frame. The
    // frames refused in between, the last at 290, did not extend it; otherwise the timer would
    // still be active here.
    recorder.clock.advance(10);
    QVERIFY(!validation->throttler.timer.isActive());
    validation->runDetect(frame);
    QCOMPARE(requests.count(), 2);
    QTRY_COMPARE(recorder.detections.size(), std::size_t(2));
}

void TestFaceValidation::demoFacesThroughTheRealWorkers_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("detection");
    QTest::addColumn<QString>("liveness");
    QTest::newRow("bare face") << "face_bare.png" << "VALID" << "VALID";
    // A covered face still counts as one face for the detector, so the detection outcome is VALID
    // in these rows and only the classifier names the covering.
    QTest::newRow("hand") << "face_hand.png" << "VALID" << "HAND";
    QTest::newRow("mask") << "face_mask.png" << "VALID" << "MASK";
    QTest::newRow("sunglasses") << "face_sunglasses.png" << "VALID" << "SUNGLASSES";
    QTest::newRow("cover") << "face_cover.png" << "VALID" << "COVER";
    QTest::newRow("small face") << "face_small.png" << "VALID" << "SMALL_FACE";
    // One of the two faces lies in the window, so the classifier runs on it (its box there is
    // under a quarter of the window); the detection outcome already says TWO_FACE.
    QTest::newRow("two faces") << "face_two.png" << "TWO_FACE" << "SMALL_FACE";
    QTest::newRow("no face") << "face_none.png" << "NO_FACE" << "NO_FACE";
}

// The demo pictures as camera frames, through the throttle, both real workers, the real
// detector and the demo face-condition model.
void TestFaceValidation::demoFacesThroughTheRealWorkers()
{
    QFETCH(QString, picture);
    QFETCH(QString, detection);
    QFETCH(QString, liveness);
    Recorder recorder;
    auto validation = recorder.make();
    QSignalSpy livenessRequests(validation.get(), &FaceValidation::livenessRequestSent);
    QTRY_VERIFY(validation->isReady() && validation->isLivenessReady());
    validation->runDetect(sceneFrame(picture));
    // A liveness callback follows every detection outcome, with or without the classifier, so
    // waiting for it works for all rows, including the picture without a face.
    QTRY_COMPARE(recorder.liveness.size(), std::size_t(1));
    QCOMPARE(recorder.detections.size(), std::size_t(1));
    const DetectionCall &d = recorder.detections[0];
    QCOMPARE(d.name, detection);
    QCOMPARE(d.isValid, detection == QLatin1String("VALID"));
    // The size of the cropped window in frame pixels: at 1280 / 844 pixels per screen unit, 390 ×
    // 498 units become 591 × 755.
    QCOMPARE(d.window, QSize(591, 755));
    // The head turn is reported only for a valid detection, within −100 to 100; other outcomes
    // carry exactly 0.
    if (d.isValid) {
        QCOMPARE(d.inWindow.size(), std::size_t(1));
        QVERIFY(std::abs(d.percent) <= 100);
    } else {
        QCOMPARE(d.percent, 0.0);
    }
    QCOMPARE(recorder.liveness[0].name, liveness);
    QCOMPARE(recorder.liveness[0].isValid, liveness == QLatin1String("VALID"));
    // The classifier runs only for exactly one face in the window.
    QCOMPARE(livenessRequests.count(), d.inWindow.size() == 1 ? 1 : 0);
}

void TestFaceValidation::androidFramesAreTurnedBeforeDetection()
{
    // The platform decides whether frames are turned, so it is set before the pipeline is made and
    // before the frame is sent.
    SdkPlatformInfo::setCurrent(SdkPlatform::android);
    Recorder recorder;
    auto validation = recorder.make();
    CameraDescription front;
    front.lensDirection = CameraLensDirection::front;
    front.sensorOrientation = 270;
    validation->changeCamera(front);
    QTRY_VERIFY(validation->isReady() && validation->isLivenessReady());
    // The sensor's frame is the upright scene turned 90° clockwise; 270° more turns it upright.
    const QImage sensor = QImage(test::demoPicture(QStringLiteral("face_bare.png"))).transformed(QTransform().rotate(90));
    validation->runDetect(test::yuvFrameFromImage(sensor, true));
    QTRY_COMPARE(recorder.liveness.size(), std::size_t(1));
    QCOMPARE(recorder.detections[0].name, QStringLiteral("VALID"));
    // The window has the same size as for upright frames, which shows that the turn happened
    // before the crop: a frame still lying on its side would be cropped to another shape.
    QCOMPARE(recorder.detections[0].window, QSize(591, 755));
    QCOMPARE(recorder.liveness[0].name, QStringLiteral("VALID"));
}

void TestFaceValidation::theWorkerDetectsWithTheConfiguredProcessing_data()
{
    QTest::addColumn<FaceDetectorProcessing>("processing");
    QTest::newRow("nearestWithHardNms") << FaceDetectorProcessing::nearestWithHardNms;
    QTest::newRow("bilinearWithWeightedNms") << FaceDetectorProcessing::bilinearWithWeightedNms;
}

// The window's face as the detector finds it with the configured processing: the two ways give
// different landmarks, so equality shows the setting reached the worker.
void TestFaceValidation::theWorkerDetectsWithTheConfiguredProcessing()
{
    QFETCH(FaceDetectorProcessing, processing);
    auto config = faceConfig();
    // The setting is in place before make() hands the configuration to the pipeline, which passes
    // it on to its worker.
    config->faceDetectorProcessing = processing;
    Recorder recorder;
    auto validation = recorder.make(config);
    QTRY_VERIFY(validation->isReady());
    validation->runDetect(sceneFrame(QStringLiteral("face_bare.png")));
    QTRY_COMPARE(recorder.detections.size(), std::size_t(1));
    const DetectionCall &call = recorder.detections[0];
    QCOMPARE(call.inWindow.size(), std::size_t(1));
    Detector detector;
    detector.setProcessing(processing);
    // Running the same processing on the recorded pixels repeats the worker's calculation, so
    // score and landmark can be compared exactly, without a tolerance.
    const Detection expected = detector.predict(call.windowImage)->front();
    QCOMPARE(call.inWindow[0].score, expected.score);
    QCOMPARE(call.inWindow[0].landmarks[0].x, expected.landmarks[0].x);
    // This guards the comparison above: if both kinds of processing gave the same landmark on this
    // picture, equality would not tell which of them the worker used.
    Detector other;
    other.setProcessing(processing == FaceDetectorProcessing::nearestWithHardNms ? FaceDetectorProcessing::bilinearWithWeightedNms
                                                                                 : FaceDetectorProcessing::nearestWithHardNms);
    QVERIFY(other.predict(call.windowImage)->front().landmarks[0].x != expected.landmarks[0].x);
}

void TestFaceValidation::answerListenerOutcomes_data()
{
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("inWindow");
    QTest::addColumn<QString>("detection");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("livenessRequest");
    QTest::addColumn<QString>("livenessMessage");
    QTest::newRow("two faces, both in the window") << 2 << 2 << "TWO_FACE" << "Make sure there is only 1 face in the frame" << false
                                                   << "Đảm bảo chỉ có 1 khuôn mặt trong khung hình";
    QTest::newRow("one face, none in the window") << 1 << 0 << "NO_FACE" << "No face detected" << false
                                                  << "Không xác định được khuôn mặt";
    QTest::newRow("no face at all") << 0 << 0 << "NO_FACE" << "No face detected" << false << "Không xác định được khuôn mặt";
    // The last column is not read for this row, because the classifier's verdict on a made-up
    // window is not what is tested. In the other rows the detection message is English and the
    // liveness message Vietnamese.
    QTest::newRow("one face in the window") << 1 << 1 << "VALID" << "Valid Face" << true << "";
}

// The answer listener on its own, with answers made here: what each detection answer gives
// the two callbacks, and whether a liveness request goes out.
void TestFaceValidation::answerListenerOutcomes()
{
    QFETCH(int, whole);
    QFETCH(int, inWindow);
    QFETCH(QString, detection);
    QFETCH(QString, message);
    QFETCH(bool, livenessRequest);
    QFETCH(QString, livenessMessage);
    Recorder recorder;
    auto validation = recorder.make();
    QTRY_VERIFY(validation->isReady() && validation->isLivenessReady());
    QSignalSpy livenessRequests(validation.get(), &FaceValidation::livenessRequestSent);
    DetectAnswer answer;
    answer.whole.assign(static_cast<std::size_t>(whole), face(0.6, 0.6));
    answer.inWindow.assign(static_cast<std::size_t>(inWindow), face(0.6, 0.6));
    // A plain grey window is enough: the classifier needs some picture to work on, and only the
    // arrival of its answer is checked.
    answer.window = ImageUtils::createImage(100, 100);
    answer.window.fill(Qt::gray);
    // Calling the listener directly makes the detection callback run before the call returns, so
    // it can be checked without waiting.
    validation->_onDetectAnswer(answer);
    QCOMPARE(recorder.detections.size(), std::size_t(1));
    QCOMPARE(recorder.detections[0].name, detection);
    QCOMPARE(recorder.detections[0].message, message);
    QCOMPARE(recorder.detections[0].isValid, detection == QLatin1String("VALID"));
    QCOMPARE(livenessRequests.count(), livenessRequest ? 1 : 0);
    if (!livenessRequest) {
        // Answered at once, without the classifier.
        QCOMPARE(recorder.liveness.size(), std::size_t(1));
        QCOMPARE(recorder.liveness[0].isValid, false);
        QCOMPARE(recorder.liveness[0].name, detection);
        QCOMPARE(recorder.liveness[0].message, livenessMessage);
        QVERIFY(!validation->isRecog());
    } else {
        // The request has been sent, but its answer needs the event loop, which has not run since.
        // The flag must therefore still be up at this point.
        QVERIFY(validation->isRecog());
        QTRY_COMPARE(recorder.liveness.size(), std::size_t(1));
    }
    QVERIFY(!validation->isDetecting());
}

// Two detection answers arrive back to back while the classifier is busy. Both reach the detection
// callback, but the second finds the first request still open and sends none of its own. One
// liveness answer then clears the flag.
void TestFaceValidation::noSecondLivenessRequestWhileOneIsOut()
{
    Recorder recorder;
    auto validation = recorder.make();
    QTRY_VERIFY(validation->isReady() && validation->isLivenessReady());
    QSignalSpy livenessRequests(validation.get(), &FaceValidation::livenessRequestSent);
    DetectAnswer oneFace;
    oneFace.whole = {face(0.6, 0.6)};
    oneFace.inWindow = {face(0.6, 0.6)};
    oneFace.window = ImageUtils::createImage(100, 100);
    oneFace.window.fill(Qt::gray);
    validation->_onDetectAnswer(oneFace);
    QVERIFY(validation->isRecog());
    validation->_onDetectAnswer(oneFace); // before the liveness answer
    QCOMPARE(recorder.detections.size(), std::size_t(2));
    QCOMPARE(livenessRequests.count(), 1);
    QTRY_COMPARE(recorder.liveness.size(), std::size_t(1));
    QVERIFY(!validation->isRecog());
}

void TestFaceValidation::aFailingRequestStillAnswers_data()
{
    QTest::addColumn<CameraImage>("frame");
    // The planes have the right sizes for 8 × 4 pixels, 32 bytes of luma and 8 for each chroma
    // plane, so the format label alone makes this frame fail.
    CameraImage jpeg = test::i420Frame(8, 4, QByteArray(32, 1), QByteArray(8, 2), QByteArray(8, 3));
    jpeg.format = ImageFormatGroup::jpeg;
    QTest::newRow("unsupported format") << jpeg;
    // The chroma planes are complete at 32 × 32 bytes each, but luma has 100 bytes where 64 × 64 =
    // 4096 are needed.
    QTest::newRow("truncated luma") << test::i420Frame(64, 64, QByteArray(100, 1), QByteArray(32 * 32, 2), QByteArray(32 * 32, 3));
}


// A frame that cannot be converted must still come back as an answer. It is reported as NO_FACE
// through both callbacks, and the busy flag goes down. Only the detection worker has to be ready,
// since no face means no liveness request.
void TestFaceValidation::aFailingRequestStillAnswers()
{
    QFETCH(CameraImage, frame);
    Recorder recorder;
    auto validation = recorder.make();
    QTRY_VERIFY(validation->isReady());
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Face detection failed: ")));
    validation->runDetect(frame);
    QVERIFY(validation->isDetecting());
    QTRY_COMPARE(recorder.detections.size(), std::size_t(1));
    QCOMPARE(recorder.detections[0].name, QStringLiteral("NO_FACE"));
    QVERIFY(!validation->isDetecting());
    QCOMPARE(recorder.liveness.size(), std::size_t(1));
    QCOMPARE(recorder.liveness[0].name, QStringLiteral("NO_FACE"));
}

void TestFaceValidation::stopEndsTheWorkersAndTheCallbacks()
{
    if (!QDir(QStringLiteral("/proc/self/task")).exists())
        QSKIP("the system lists no threads here");
    // The count covers the whole process, so this also requires that the pipelines of earlier
    // tests have ended their threads.
    QCOMPARE(test::faceWorkerThreads(), 0);
    Recorder recorder;
    auto validation = recorder.make();
    QTRY_VERIFY(validation->isReady() && validation->isLivenessReady());
    QCOMPARE(test::faceWorkerThreads(), 2);
    validation->runDetect(sceneFrame(QStringLiteral("face_bare.png")));
    QVERIFY(validation->isDetecting());
    // Stopping while the request is out is the case of interest: the worker may be in the middle
    // of a detection, or its answer may already be queued for this thread.
    validation->stop(); // the request in flight is never answered
    QVERIFY(!validation->isReady());
    // The threads may need a moment to finish after stop() returns, so their number is polled
    // instead of compared once.
    QTRY_COMPARE(test::faceWorkerThreads(), 0);
    // This wait runs the event loop, so an answer that had slipped through would be delivered now
    // and show up in the recorder below.
    QTest::qWait(400);
    validation->runDetect(sceneFrame(QStringLiteral("face_bare.png")));
    QTest::qWait(200);
    QVERIFY(recorder.detections.empty());
    QVERIFY(recorder.liveness.empty());
    QCOMPARE(test::faceWorkerThreads(), 0);
}

void TestFaceValidation::destroyingWithARequestInFlightIsSafe()
{
    if (!QDir(QStringLiteral("/proc/self/task")).exists())
        QSKIP("the system lists no threads here");
    // One recorder serves all three rounds and outlives each pipeline, so a late callback would be
    // recorded and fail the final check. Each new pipeline has its own throttle, which is why its
    // first frame passes without the clock being advanced.
    Recorder recorder;
    for (int i = 0; i < 3; ++i) {
        auto validation = recorder.make();
        QTRY_VERIFY(validation->isReady() && validation->isLivenessReady());
        QCOMPARE(test::faceWorkerThreads(), 2);
        validation->runDetect(sceneFrame(QStringLiteral("face_bare.png")));
        // The pipeline is destroyed without a call to stop() first, so the destructor alone has to
        // end both workers and cut off the callbacks.
        validation.reset();
        QTRY_COMPARE(test::faceWorkerThreads(), 0); // both workers ended with their pipeline
        QTest::qWait(50); // any answer posted meanwhile finds no listener
    }
    QVERIFY(recorder.detections.empty());
}

// This main creates a QCoreApplication without a GUI; its event loop delivers the workers'
// messages to the tests.
QTEST_GUILESS_MAIN(TestFaceValidation)
#include "test_face_validation.moc"
