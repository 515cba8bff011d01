// What the simulated camera costs the UI thread per 1280x720 frame (the capture screens' preset on
// Android), delivering to a frame handler that keeps the latest frame as the capture screens do;
// also while recording. Reference, measured in the same run: libyuv converting one 1280x720 BGRA
// picture to I420, the work a camera that converted every frame would do.
// Goal: at most 1 ms of UI-thread time per delivered frame, also while recording (the whole
// face screen may spend 1 ms of the UI thread per frame).
//   bench_camera --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>
#include <libyuv.h>

#include "goal_reporter.h"
#include "platform/platform_info.h"
#include "platform/camera/simulated_camera_controller.h"
#include "platform/camera/simulated_camera_service.h"

using namespace ekyc;

namespace {

// Parameters live in the coroutine's frame; a capturing lambda would not outlive its first wait.
template<typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::optional<T> *result, bool *done)
{
    result->emplace(co_await std::move(task));
    *done = true;
}

QCoro::Task<> settle(QCoro::Task<> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}

void waitFor(const bool &done)
{
    QDeadlineTimer deadline(30000);
    while (!done && !deadline.hasExpired()) QTest::qWait(2);
    if (!done) qFatal("a camera operation did not finish");
}

template<typename T>
T run(QCoro::Task<T> task)
{
    std::optional<T> result;
    bool done = false;
    auto settling = settle(std::move(task), &result, &done);
    waitFor(done);
    return std::move(*result);
}

void run(QCoro::Task<> task)
{
    bool done = false;
    auto settling = settle(std::move(task), &done);
    waitFor(done);
}

struct OpenCamera {
    PlatformInfo platform{Platform::android};   // frames as an Android camera delivers them
    std::shared_ptr<SimulatedCameraService> service =
        std::make_shared<SimulatedCameraService>(CameraScene::load(EKYC_BENCH_SCENE), platform, SystemClock::shared());
    std::shared_ptr<CameraController> controller;
    SimulatedCameraController *simulated = nullptr;
    CameraImage latest;

    explicit OpenCamera(int cameraIndex)
    {
        const auto cameras = run(service->availableCameras());
        controller = service->createController(cameras[cameraIndex], ResolutionPreset::high, false);
        simulated = static_cast<SimulatedCameraController *>(controller.get());
        run(controller->initialize());
        run(controller->startImageStream([this](const CameraImage &frame) { latest = frame; }));
    }
};

void SimulatedFrame1280x720(benchmark::State &state)
{
    OpenCamera camera(int(state.range(0)));
    for (auto _ : state) {
        camera.simulated->deliverNextFrame();
        benchmark::DoNotOptimize(camera.latest.planes.data());
    }
    if (camera.latest.width != 1280 || camera.latest.height != 720) state.SkipWithError("not a 1280x720 frame");
    run(camera.controller->dispose());
}
// 0: the back camera (ID card), 1: the front camera (face sequence).
BENCHMARK(SimulatedFrame1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void SimulatedFrameWhileRecording1280x720(benchmark::State &state)
{
    OpenCamera camera(1);
    run(camera.controller->startVideoRecording());
    // Paced like the camera (one frame every 33 ms), so the encoder works at its real rate
    // beside the UI thread instead of racing it; only the delivery itself is timed.
    QDeadlineTimer nextFrame(33, Qt::PreciseTimer);
    for (auto _ : state) {
        camera.simulated->deliverNextFrame();
        benchmark::DoNotOptimize(camera.latest.planes.data());
        state.PauseTiming();
        while (!nextFrame.hasExpired()) QTest::qWait(int(std::max<qint64>(1, nextFrame.remainingTime())));
        nextFrame = QDeadlineTimer(33, Qt::PreciseTimer);
        state.ResumeTiming();
    }
    const auto path = run(camera.controller->stopVideoRecording());
    if (!path) state.SkipWithError("no video");
    else QFile::remove(*path);
}
// Three face videos of 4 seconds each.
BENCHMARK(SimulatedFrameWhileRecording1280x720)->Iterations(120)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void ReferenceLibyuvBgraToI420_1280x720(benchmark::State &state)
{
    const int w = 1280, h = 720;
    std::vector<uint8_t> bgra(size_t(w) * h * 4, 0x80), y(size_t(w) * h), u(size_t(w) * h / 4), v(size_t(w) * h / 4);
    for (size_t i = 0; i < bgra.size(); ++i) bgra[i] = uint8_t(i * 7);
    for (auto _ : state) {
        libyuv::ARGBToI420(bgra.data(), w * 4, y.data(), w, u.data(), w / 2, v.data(), w / 2, w, h);
        benchmark::DoNotOptimize(y.data());
    }
}
BENCHMARK(ReferenceLibyuvBgraToI420_1280x720)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter([](const GoalReporter &run) {
        // CPU time: the UI thread's own (the recording's encoder is another thread)
        for (const char *name : {"SimulatedFrame1280x720/0", "SimulatedFrame1280x720/1", "SimulatedFrameWhileRecording1280x720"}) {
            run.printRatio(name, "ReferenceLibyuvBgraToI420_1280x720");
            GoalReporter::atMost(name, run.cpu(name) / 1000, 1.0, " ms", " of UI-thread CPU per frame");
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
