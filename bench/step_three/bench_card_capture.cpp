// What a tap on the capture control of an ID-card screen costs the UI thread, on the simulated
// camera's full-size pictures (the iOS still, 1080 x 1920 JPEG; the Android frame, 1280 x 720
// YUV) and the demo card model.
//
//   *VerdictOnUiThread   reference: the picture decoded, cropped and classified on the UI thread
//   *VerdictOnWorker     the same on the validator's worker; only the hand-over and the verdict
//                        stay on the UI thread
//   TapToUploadStart*    the capture screen's whole path, tap to the upload's connection: the
//                        camera (still or latest frame), the validator, the callback, the JPEG
//                        written for the upload, the request opened
//   SimulatedStill       the simulated camera writing its still on the UI thread (a phone's camera
//                        does this outside the app): part of TapToUploadStartStill
//
// CPU time is the UI thread's own (Google Benchmark times the thread running the benchmark, and
// the workers are other threads); wall time is what the customer waits.
// Goal: a verdict on the worker comes at most 5 ms (wall) after the same work on the UI thread
// would have, for the still and for the frame.
//   bench_card_capture --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include "card_validation.h"
#include "helpers/wait_for.h"
#include "platform/camera/simulated_camera_service.h"
#include "platform/platform_info.h"
#include "goal_reporter.h"
#include "step_three/ekyc_step_three_notifier.h"
#include "step_three/step_three_capture_controller.h"
#include "test_context.h"

using namespace ekyc;

namespace {

// Runs the event loop until `done` holds, sleeping while nothing happens (a timer wakes it at
// least every 5 ms to look at the deadline: the benchmark fails after 20 s).
template <typename Done> void spinUntil(benchmark::State &state, Done done)
{
    QDeadlineTimer deadline(20000);
    QTimer wake;
    wake.start(5);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!done()) state.SkipWithError("timed out");
}

// A task without a value, run to its end.
void finish(QCoro::Task<void> task)
{
    auto valued = [](QCoro::Task<void> inner) -> QCoro::Task<bool> {
        co_await std::move(inner);
        co_return true;
    };
    ekyc::waitFor(valued(std::move(task)));
}

// The customer's scene filmed in real time by cameras of `platform`.
std::shared_ptr<SimulatedCameraService> customerCamera(const PlatformInfo &platform)
{
    CameraScene scene = CameraScene::load(QStringLiteral(EKYC_BENCH_SCENE_DIR "/customer.json"));
    scene.stillDelayMs = 0;   // the scene's shutter delay is not the module's work
    scene.initializeDelayMs = 0;
    return std::make_shared<SimulatedCameraService>(std::move(scene), platform, SystemClock::shared());
}

// The camera the front capture screen opens, started.
struct OpenCamera {
    PlatformInfo platform;
    std::shared_ptr<SimulatedCameraService> service = customerCamera(platform);
    std::shared_ptr<CameraController> controller;
    CameraImage latest;

    OpenCamera(Platform on, ResolutionPreset preset) : platform(on)
    {
        service->setScreen(QStringLiteral("/step_three_front_camera"));
        const auto cameras = ekyc::waitFor(service->availableCameras());
        controller = service->createController(cameras.at(0), preset, false);
        finish(controller->initialize());
        FrameHandler keepLatest = [this](const CameraImage &frame) { latest = frame; };
        finish(controller->startImageStream(std::move(keepLatest)));
    }
    ~OpenCamera() { stop(); }
    void stop()
    {
        if (controller) finish(controller->dispose());
        controller.reset();
    }
};

struct Verdicts : ekyc_sdk::CardValidationCallBack {
    int count = 0;
    std::optional<ekyc_sdk::CardValidationClass> last;
    void takePicture(std::optional<ekyc_sdk::RgbaImage>, std::optional<ekyc_sdk::CardValidationClass> cardClass, bool) override
    {
        ++count;
        last = cardClass;
    }
};

ekyc_sdk::SdkConfigPtr frontConfig(const CameraDescription &camera)
{
    auto config = std::make_shared<ekyc_sdk::SdkConfig>();
    config->screenSize = QSizeF(360, 780);
    config->maskView = CardCaptureController::cardWindow(config->screenSize);
    config->validationStep = ekyc_sdk::ValidationStep::CARDFRONT;
    config->cameraDescription = camera;
    return config;
}

void checkVerdict(benchmark::State &state, const Verdicts &verdicts)
{
    if (verdicts.last != ekyc_sdk::CardValidationClass::valid_front_chip) state.SkipWithError("the front was not recognised");
}

void stillVerdict(benchmark::State &state, bool onWorker)
{
    auto camera = std::make_unique<OpenCamera>(Platform::iOS, ResolutionPreset::veryHigh);
    const QString still = ekyc::waitFor(camera->controller->takePicture());
    Verdicts verdicts;
    ekyc_sdk::CardValidation validation(frontConfig(camera->controller->description()), &verdicts);
    camera->stop();   // its frames would cost the UI thread too (the service's folder keeps the still)
    for (auto _ : state) {
        const int before = verdicts.count;
        if (onWorker) {
            auto task = validation.detectFromFile(still);
            spinUntil(state, [&] { return verdicts.count > before; });
        } else {
            QFile file(still);
            file.open(QIODevice::ReadOnly);
            const auto picture = ekyc_sdk::ImageUtils::decodeJpg(file.readAll());
            validation.detectImage(ekyc_sdk::ImageUtils::cropImage(picture, *validation.sdkConfig()));
        }
    }
    QCoreApplication::processEvents();
    checkVerdict(state, verdicts);
}
void StillVerdictOnUiThread(benchmark::State &state) { stillVerdict(state, false); }
void StillVerdictOnWorker(benchmark::State &state) { stillVerdict(state, true); }
BENCHMARK(StillVerdictOnUiThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StillVerdictOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

void frameVerdict(benchmark::State &state, bool onWorker)
{
    auto camera = std::make_unique<OpenCamera>(Platform::android, ResolutionPreset::high);
    spinUntil(state, [&] { return camera->latest.width > 0; });
    Verdicts verdicts;
    ekyc_sdk::CardValidation validation(frontConfig(camera->controller->description()), &verdicts);
    const CameraImage frame = camera->latest;
    camera.reset();
    for (auto _ : state) {
        const int before = verdicts.count;
        if (onWorker) {
            auto task = validation.detectInBackground(frame);
            spinUntil(state, [&] { return verdicts.count > before; });
        } else {
            validation.detect(frame);
        }
    }
    checkVerdict(state, verdicts);
}
void FrameVerdictOnUiThread(benchmark::State &state) { frameVerdict(state, false); }
void FrameVerdictOnWorker(benchmark::State &state) { frameVerdict(state, true); }
BENCHMARK(FrameVerdictOnUiThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FrameVerdictOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

void SimulatedStill(benchmark::State &state)
{
    OpenCamera camera(Platform::iOS, ResolutionPreset::veryHigh);
    for (auto _ : state) {
        const QString still = ekyc::waitFor(camera.controller->takePicture());
        state.PauseTiming();
        QFile::remove(still);
        state.ResumeTiming();
    }
}
BENCHMARK(SimulatedStill)->Unit(benchmark::kMillisecond)->UseRealTime();

// The service's address is a local listener: the upload has started when it connects.
struct UploadListener {
    QTcpServer server;
    int connections = 0;
    QTemporaryDir dir;
    QString settings;   // points the module at the listener

    UploadListener()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                ++connections;
                socket->abort();   // nothing is answered: the upload fails and the screen is idle again
                socket->deleteLater();
            }
        });
        const QString address = QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort());
        settings = dir.filePath(QStringLiteral("settings.json"));
        QFile file(settings);
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("serviceBaseUrl"),
                                              QJsonObject{{QStringLiteral("dev"), address}, {QStringLiteral("pilot"), address},
                                                          {QStringLiteral("prod"), address}}}}).toJson());
        file.close();
    }
};

void tapToUploadStart(benchmark::State &state, bool still)
{
    UploadListener listener;
    test::TestContext::Setup setup;
    setup.platform = still ? Platform::iOS : Platform::android;
    setup.settingsFiles << listener.settings;
    PlatformInfo platform(setup.platform);
    auto camera = customerCamera(platform);
    camera->setScreen(QStringLiteral("/step_three_front_camera"));
    setup.cameraService = camera;
    test::TestContext module(std::move(setup));
    module->setCameras(ekyc::waitFor(camera->availableCameras()));
    auto &stepThree = module.holder<EKycStepThreeNotifier>();
    {
        StepThreeCaptureController screen(module.context());
        screen.setSideName(QStringLiteral("front"));
        screen.setScreenSize(QSizeF(360, 780));
        screen.componentComplete();
        spinUntil(state, [&] { return screen.isCameraInitialized(); });
        QDeadlineTimer firstFrames(200);
        spinUntil(state, [&] { return firstFrames.hasExpired(); });
        for (auto _ : state) {
            const int before = listener.connections;
            screen.takePicture();
            spinUntil(state, [&] { return listener.connections > before; });
            state.PauseTiming();
            spinUntil(state, [&] { return !stepThree.isLoading() && !screen.isValidating(); });
            state.ResumeTiming();
        }
        if (stepThree.captureFrontCameraErrorMessage() != EKycStepThreeNotifier::uploadFailedMessage)
            state.SkipWithError("the picture was not uploaded");
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
void TapToUploadStartFrame(benchmark::State &state) { tapToUploadStart(state, false); }
void TapToUploadStartStill(benchmark::State &state) { tapToUploadStart(state, true); }
BENCHMARK(TapToUploadStartFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TapToUploadStartStill)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter([](const GoalReporter &run) {
        for (const char *kind : {"Still", "Frame"}) {
            const std::string worker = std::string(kind) + "VerdictOnWorker", ui = std::string(kind) + "VerdictOnUiThread";
            run.printRatio(worker, ui);
            const std::string what = std::string(kind == std::string("Still") ? "ID still" : "ID frame")
                                    + " to verdict on the worker, beyond the UI thread's time";
            const std::string detail = " (" + std::to_string(run.wall(worker)) + " ms against " + std::to_string(run.wall(ui)) + " ms)";
            GoalReporter::atMost(what.c_str(), run.wall(worker) - run.wall(ui), 5.0, " ms", detail.c_str());
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
