// The simulated camera as the screens use it: selection through the build settings, listing and
// the start-up's listing errors, injected faults, the controller's value and listeners, frames on
// the UI thread at the camera's rate, shot choice, and the AppConfig factories.
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "context/module_context.h"
#include "helpers/app_config.h"
#include "helpers/build_settings.h"
#include "platform/camera/camera_startup.h"
#include "camera_test_support.h"
#include "scene_samples.h"
#include "platform/platform_info.h"
#include "platform/camera/simulated_camera_controller.h"

using namespace ekyc;
using namespace camera_test;

namespace {

// Qt's message handler is a plain function pointer that carries no user data, so the captured
// lines have to land in a global.
QStringList g_console;
void captureConsole(QtMsgType, const QMessageLogContext &, const QString &message) { g_console << message; }

// While one of these is alive, Qt messages go to g_console instead of the usual output. The
// destructor puts the previous handler back even when a failed QVERIFY returns from the test
// early.
struct ConsoleCapture {
    QtMessageHandler previous;
    // Clearing happens on construction rather than destruction, so counts start at zero for each
    // capture and earlier messages cannot leak into an exact comparison.
    ConsoleCapture() { g_console.clear(); previous = qInstallMessageHandler(captureConsole); }
    ~ConsoleCapture() { qInstallMessageHandler(previous); }
};

// Writes a settings override choosing the simulated camera and the given scene.
QString writeSettings(const QTemporaryDir &dir, const QString &scene)
{
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("camera"),
        QJsonObject{{QStringLiteral("simulated"), true}, {QStringLiteral("scene"), scene}}}}).toJson());
    // The QFile destructor closes and flushes the file on return, so the JSON is complete on disk
    // before the caller passes the path to loadOverride().
    return path;
}

// Lists the cameras first and picks by position, so the service must be able to list at least
// index + 1 cameras. Calling it while noCamera is set would index an empty list, and listingError
// would throw before any controller exists.
std::shared_ptr<CameraController> openCamera(SimulatedCameraService &service, int index, ResolutionPreset preset = ResolutionPreset::high)
{
    const auto cameras = run(service.availableCameras());
    return service.createController(cameras[index], preset, false);
}

} // namespace

class CameraControllerTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after every test function and every data row, failed ones included. The
    // platform object is shared, so without the reset the choice made in framesOnUiThread() would
    // carry over into later tests.
    void cleanup() { testPlatform().setCurrent(Platform::other); }

    void settingsSelectTheSimulatedScene()
    {
        QTemporaryDir dir;
        BuildSettings settings;
        QVERIFY(settings.loadOverride(writeSettings(dir, sceneFile())));
        const auto service = CameraService::fromSettings(settings, testPlatform(), SystemClock::shared());
        // The factory returns the base type; the cast proves that the override's "simulated" flag
        // really selected the simulated service.
        QVERIFY(dynamic_cast<SimulatedCameraService *>(service.get()));
        const auto cameras = run(service->availableCameras());
        QCOMPARE(cameras.size(), 2);
        QCOMPARE(cameras[0].lensDirection, CameraLensDirection::back);
        QCOMPARE(cameras[0].sensorOrientation, 90);
        QCOMPARE(cameras[1].lensDirection, CameraLensDirection::front);
        QCOMPARE(cameras[1].sensorOrientation, 270);
    }

    void unreadableSceneIsAListingError()
    {
        QTemporaryDir dir;
        BuildSettings settings;
        // The settings file itself is valid and only the scene it names is absent, so
        // loadOverride() must still succeed. The problem has to surface later, when the cameras
        // are listed.
        QVERIFY(settings.loadOverride(writeSettings(dir, dir.filePath(QStringLiteral("missing.json")))));
        const auto service = CameraService::fromSettings(settings, testPlatform(), SystemClock::shared());
        // Installed after the service is built, so the single message counted below can only come
        // from the fetch.
        ConsoleCapture capture;
        const auto cameras = run(fetchAvailableCameras(*service));
        QVERIFY(cameras.isEmpty());
        QCOMPARE(g_console.size(), 1);
        QVERIFY(g_console[0].startsWith(QLatin1String("Error in fetching the cameras: CameraException(cameraListingFailed")));
        QVERIFY(g_console[0].contains(QLatin1String("missing.json")));
    }

    void sceneErrorsAreExplained_data()
    {
        // Each row pairs a broken scene with a fragment its error text must contain, so a scene
        // rejected for some other reason still fails the test.
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown shot") << badUnknownShot << "unknown shot";
        QTest::newRow("missing picture") << badMissingPicture << "picture not found";
        QTest::newRow("bad layout") << badLayout << "unknown frame layout";
        // The sequence entry in this scene has a picture but no "ms" key, and the message has to
        // name that key.
        QTest::newRow("sequence without times") << badSequence << "ms";
        QTest::newRow("odd sensor") << badSensor << "sensorOrientation";
    }

    void sceneErrorsAreExplained()
    {
        QFETCH(QString, scene);
        QFETCH(QString, reason);
        try {
            CameraScene::fromJson(QJsonDocument::fromJson(scene.toUtf8()).object(), QStringLiteral(EKYC_TEST_SCENE_DIR));
            QFAIL("the scene was accepted");
        } catch (const std::runtime_error &error) {
            // Only std::runtime_error is caught here, so the type is part of what is tested. The
            // full message is printed when the expected fragment is missing.
            QVERIFY2(QString::fromUtf8(error.what()).contains(reason), error.what());
        }
    }

    // Each injected fault shows up where the screens expect it, as a camera error where they catch one.
    void faults()
    {
        // One service lives through the whole test. setFaults() is handed a complete set each
        // time, and resetting the struct with {} before every block keeps exactly one fault
        // active, so each failure can be traced to its own flag.
        auto service = customerScene();
        CameraFaults faults;

        faults.noCamera = true;
        service->setFaults(faults);
        QVERIFY(run(service->availableCameras()).isEmpty());
        // The description is read from the scene because the listing is empty under this fault.
        // Creating a controller from a description obtained earlier must fail too.
        QVERIFY_THROWS_EXCEPTION(CameraException, service->createController(service->scene().cameras[0].description, ResolutionPreset::high, false));

        faults = {};
        faults.listingError = true;
        service->setFaults(faults);
        QVERIFY_THROWS_EXCEPTION(CameraException, run(service->availableCameras()));
        {
            // The braces end the capture before the next block. Comparing the whole list checks
            // the exact text and also that nothing else was printed.
            ConsoleCapture capture;
            QVERIFY(run(fetchAvailableCameras(*service)).isEmpty());   // start-up goes on with no camera
            QCOMPARE(g_console, QStringList{QStringLiteral("Error in fetching the cameras: CameraException(cameraListingFailed, the cameras could not be listed)")});
        }

        faults = {};
        faults.initializeError = true;
        service->setFaults(faults);
        // Opening still works with this fault set; the error appears only at initialize(). It must
        // be both thrown and kept in the value, so that code watching the value can show it.
        auto failing = openCamera(*service, 0);
        QVERIFY_THROWS_EXCEPTION(CameraException, run(failing->initialize()));
        QVERIFY(!failing->value().isInitialized);
        QVERIFY(!failing->value().errorDescription.isEmpty());
        QVERIFY(failing->previewImage().isNull());

        faults = {};
        faults.takePictureError = true;
        service->setFaults(faults);
        auto card = openCamera(*service, 0);
        run(card->initialize());
        QVERIFY_THROWS_EXCEPTION(CameraException, run(card->takePicture()));
        // The busy flag must be down again after a failure, otherwise the controller would look as
        // if a picture were still being taken.
        QVERIFY(!card->value().isTakingPicture);

        faults = {};
        faults.recordingError = true;
        service->setFaults(faults);
        auto face = openCamera(*service, 1);
        run(face->initialize());
        QVERIFY_THROWS_EXCEPTION(CameraException, run(face->startVideoRecording()));
        QVERIFY(!face->value().isRecordingVideo);

        faults = {};
        faults.recordingNoFile = true;
        // The face controller is already open and initialized here, so a changed fault set has to
        // reach existing controllers. The recording that failed to start just before must not
        // prevent this one from starting.
        service->setFaults(faults);
        run(face->startVideoRecording());
        QTest::qWait(100);
        // Stopping succeeds without an exception but yields no file name, which callers must tell
        // apart from a thrown error.
        QCOMPARE(run(face->stopVideoRecording()), std::nullopt);

        // the recording ends with a name whose file is already gone
        faults = {};
        faults.recordingUnreadable = true;
        service->setFaults(faults);
        run(face->startVideoRecording());
        QTest::qWait(100);
        const auto gone = run(face->stopVideoRecording());
        // Unlike recordingNoFile, a name does come back here; only opening the file would reveal
        // the loss.
        QVERIFY(gone.has_value() && !gone->isEmpty());
        QVERIFY(!QFile::exists(*gone));

        // Faults come from the scene file too.
        const QJsonObject scene = QJsonDocument::fromJson(sceneWithFaults).object();
        const auto fromFile = CameraScene::fromJson(scene, QStringLiteral(EKYC_TEST_SCENE_DIR)).faults;
        // The scene sets two flags, and recordingError, which it leaves out, must stay false.
        QVERIFY(fromFile.takePictureError && fromFile.listingError && !fromFile.recordingError);
    }

    void otherFailuresPassThroughStartUp()
    {
        struct BrokenService : NoCameraService {
            // The unreachable co_return makes this function a coroutine. The exception is then
            // stored in the task and rethrown when it is awaited, as with a real listing, instead
            // of escaping from the call itself.
            QCoro::Task<QList<CameraDescription>> availableCameras() override { throw std::logic_error("broken"); co_return {}; }
        } broken;
        // fetchAvailableCameras() turns a CameraException into an empty list, but an error of
        // another type must reach the caller rather than be mistaken for a phone without cameras.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, run(fetchAvailableCameras(broken)));
    }

    void valueAndListeners()
    {
        auto service = customerScene();
        auto controller = openCamera(*service, 0);
        QVERIFY(!controller->value().isInitialized);
        // There is no preview size before initialize(), so the ratio falls back to 1.0 and layout
        // code can use it without dividing by zero.
        QCOMPARE(controller->aspectRatio(), 1.0);
        int calls = 0;
        const int id = controller->addListener([&] { ++calls; });
        run(controller->initialize());
        QVERIFY(controller->isInitialized());
        QCOMPARE(controller->value().previewSize, QSize(1280, 720));
        QCOMPARE(controller->aspectRatio(), 1280.0 / 720.0);
        QVERIFY(!controller->previewImage().isNull());
        // previewSize stays in the sensor's landscape form, 1280 x 720, and the ratio is width
        // over height, about 1.78. The picture itself is already turned, so its sides are swapped.
        QCOMPARE(controller->previewImage().size(), QSize(720, 1280));   // upright
        // Initializing notifies exactly once, and starting the stream adds one more call. The
        // listener is removed before dispose(), so the count must stay at 2.
        QCOMPARE(calls, 1);
        run(controller->startImageStream([](const CameraImage &) {}));
        QCOMPARE(calls, 2);
        controller->removeListener(id);
        run(controller->dispose());
        QCOMPARE(calls, 2);
        QVERIFY(!controller->isInitialized());
        // Disposal is final: a released controller cannot be started again, and a new one has to
        // be created.
        QVERIFY_THROWS_EXCEPTION(CameraException, run(controller->initialize()));
    }

    void uninitializedOperationsAreCameraErrors()
    {
        auto service = customerScene();
        auto controller = openCamera(*service, 0);
        QVERIFY_THROWS_EXCEPTION(CameraException, run(controller->takePicture()));
        QVERIFY_THROWS_EXCEPTION(CameraException, run(controller->startVideoRecording()));
        QVERIFY_THROWS_EXCEPTION(CameraException, run(controller->startImageStream([](const CameraImage &) {})));
    }

    // Frames come on the UI thread, steadily, in the phone's layout for the platform, and stop
    // as soon as the controller is released (even when the release is not waited for).
    void framesOnUiThread_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QSize>("frameSize");
        QTest::newRow("android: as the sensor sees") << int(Platform::android) << QSize(1280, 720);
        QTest::newRow("iOS: upright") << int(Platform::iOS) << QSize(720, 1280);
    }

    void framesOnUiThread()
    {
        QFETCH(int, platform);
        QFETCH(QSize, frameSize);
        // Set before the service is created and the camera opened, since the frame's orientation
        // depends on the platform.
        testPlatform().setCurrent(Platform(platform));
        auto service = customerScene();
        auto controller = openCamera(*service, 1);
        run(controller->initialize());
        int frames = 0;
        bool onUiThread = true;
        CameraImage last;
        run(controller->startImageStream([&](const CameraImage &frame) {
            ++frames;
            // Once false, the flag stays false, so a single frame delivered on another thread
            // fails the test.
            onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
            last = frame;
        }));
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(frames >= 15, 5000);
        QVERIFY(onUiThread);
        // At 30 a second, 15 frames take 500 ms. The 60 ms allowance covers an early first frame
        // and timer jitter, giving a lower limit of 440 ms.
        QVERIFY2(clock.elapsed() >= 15 * 1000 / 30 - 60, qPrintable(QString::number(clock.elapsed())));   // not faster than 30 a second
        QCOMPARE(QSize(last.width, last.height), frameSize);
        QCOMPARE(last.format, ekyc_sdk::ImageFormatGroup::yuv420);
        QCOMPARE(last.planes[1].bytesPerPixel, 2);   // the scene's cameras deliver interleaved chroma

        auto release = controller->dispose();   // started, not awaited
        // The count is taken right after dispose() returns, with the event loop not yet run. The
        // 200 ms wait would let about six more frames through at 30 a second if the stream were
        // still going.
        const int atRelease = frames;
        QTest::qWait(200);
        QCOMPARE(frames, atRelease);
    }

    void droppingTheLastReferenceStopsFrames()
    {
        auto service = customerScene();
        auto controller = openCamera(*service, 0);
        run(controller->initialize());
        int frames = 0;
        run(controller->startImageStream([&](const CameraImage &) { ++frames; }));
        QTRY_VERIFY(frames > 0);
        // The QPointer does not own the controller. It becomes null when the object is destroyed,
        // which makes the deletion visible after the last shared_ptr is gone.
        QPointer<CameraController> watch(controller.get());
        controller.reset();
        const int atDrop = frames;
        QTest::qWait(150);
        QCOMPARE(frames, atDrop);
        QVERIFY(!watch);   // freed once the event loop ran
    }

    // Pinned shot, then the current screen's, then the camera's shot for this opening, then its own.
    void shotChoice()
    {
        auto service = customerScene();
        QCOMPARE(service->scene().cameras[0].shotsByOpening, (QStringList{QStringLiteral("id_front"), QStringLiteral("id_back")}));
        // Both controllers open camera 0 of the same service, so the service has to count openings
        // per camera: the first gets id_front, the second id_back.
        auto first = openCamera(*service, 0);
        auto second = openCamera(*service, 0);
        run(first->initialize());
        run(second->initialize());
        const QImage front = first->previewImage();
        const QImage back = second->previewImage();
        QVERIFY(!front.isNull() && !back.isNull());
        QVERIFY(front != back);   // the first opening sees the front of the card, the next one the back

        service->setScreen(QStringLiteral("/step_three_front_camera"));
        // The second controller would show the back of the card by its opening, so seeing the
        // front proves that the screen's shot wins. The comparison is retried because a running
        // preview changes with a later frame.
        QTRY_COMPARE(second->previewImage(), front);
        QVERIFY(service->showShot(0, QStringLiteral("face_liveness")));
        QTRY_VERIFY(second->previewImage() != front && second->previewImage() != back);
        QVERIFY(!service->showShot(0, QStringLiteral("no such shot")));
        service->clearShot(0);
        // Removing the pin returns to the screen's shot, not to the opening's, because the screen
        // is still set.
        QTRY_COMPARE(second->previewImage(), front);
    }

    void sequencesFollowTime()
    {
        SceneShot shot;
        // The two entries last 150 ms together. Each picture holds from its start up to, but not
        // including, its end, so 99 gives a and 100 gives b. When looping, 151 wraps to 1 and
        // gives a again; without looping, the last picture stays.
        shot.frames = {{QStringLiteral("a"), 100}, {QStringLiteral("b"), 50}};
        shot.loop = true;
        QCOMPARE(shot.pictureAt(0), QStringLiteral("a"));
        QCOMPARE(shot.pictureAt(99), QStringLiteral("a"));
        QCOMPARE(shot.pictureAt(100), QStringLiteral("b"));
        QCOMPARE(shot.pictureAt(151), QStringLiteral("a"));
        shot.loop = false;
        QCOMPARE(shot.pictureAt(1000), QStringLiteral("b"));
    }

    void appConfigFactories_data()
    {
        QTest::addColumn<int>("platform");
        // Only the card camera's preset differs between platforms; the liveness camera is expected
        // to use high on both.
        QTest::addColumn<int>("cardPreset");
        QTest::newRow("iOS") << int(Platform::iOS) << int(ResolutionPreset::veryHigh);
        QTest::newRow("android") << int(Platform::android) << int(ResolutionPreset::high);
    }

    // The module's controllers come from the camera service it was given, the one that listed the
    // cameras at start-up.
    void appConfigFactories()
    {
        QFETCH(int, platform);
        QFETCH(int, cardPreset);
        auto service = customerScene();
        ModuleContext::Options options;
        options.cameraService = service;
        // The platform is passed through the options here, not through testPlatform(), so the
        // preset has to follow the context's own platform.
        options.platform = Platform(platform);
        ModuleContext context(std::move(options));
        context.setCameras(run(fetchAvailableCameras(context.cameraService())));
        const auto &cameras = context.cameras();
        QCOMPARE(cameras.size(), 2);
        const auto card = context.config().getCameraController(cameras[0]);
        QVERIFY(dynamic_cast<SimulatedCameraController *>(card.get()));   // opened by the given service
        QCOMPARE(int(card->resolutionPreset()), cardPreset);
        QVERIFY(!card->enableAudio());
        QVERIFY(!card->isInitialized());   // created, not started
        QCOMPARE(card->description().name, cameras[0].name);
        const auto face = context.config().getCameraControllerLiveness(cameras[1]);
        QCOMPARE(face->resolutionPreset(), ResolutionPreset::high);
        QVERIFY(!face->enableAudio());
        QCOMPARE(face->description().lensDirection, CameraLensDirection::front);
    }
};

// QTEST_MAIN creates the application object that the timers, the event loop and the qApp thread
// check rely on. The .moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(CameraControllerTest)
#include "test_camera_controller.moc"
