// The face pipeline on the real runtime: one steady-state detection request on the Android path
// (convert and turn, detect on the whole 1280 × 720 frame, crop, detect on the window) beside the
// bare detector run, with the blocks above 64 kB it allocates; the UI thread's share of
// runDetect; and the resident memory over 10,000 frames through both workers.
// Goals: a request at most 2.5 times the bare detector run (CPU time of the worker's thread, in
// the same run); no block above 64 kB allocated per request; resident memory flat over the frames.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTransform>
#include <chrono>
#include <ctime>

#include "face_validation.h"
#include "goal_reporter.h"
#include "support/large_allocations.h"
#include "utils/sdk_platform.h"

using namespace ekyc_sdk;

namespace {

// A 1280 × 720 YUV 4:2:0 frame as an Android back camera delivers the demo face scene: the
// upright 720 × 1280 scene turned 90° counter-clockwise, with sensor orientation 90.
CameraImage sensorFrame()
{
    // The build's demo pictures: <build>/assets/demo, two levels above this program.
    QString directory = qEnvironmentVariable("EKYC_DEMO_PICTURES_DIR");
    if (directory.isEmpty())
        directory = QCoreApplication::applicationDirPath() + QStringLiteral("/../../assets/demo");
    const QString path = directory + QStringLiteral("/face_bare.png");
    QImage scene(path);
    if (scene.isNull()) {
        std::fprintf(stderr, "missing %s (set EKYC_DEMO_PICTURES_DIR)\n", qPrintable(path));
        std::exit(1);
    }
    const QImage rgb = scene.transformed(QTransform().rotate(-90)).convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    QByteArray y(w * h, 0), u(w * h / 4, 0), v(w * h / 4, 0);
    for (int row = 0; row < h; ++row) {
        const uchar *p = rgb.constScanLine(row);
        for (int x = 0; x < w; ++x) {
            const uchar *px = p + 3 * x;
            y[row * w + x] = static_cast<char>(std::clamp(int(0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2]), 0, 255));
            if (row % 2 == 0 && x % 2 == 0) {
                const int i = (row / 2) * (w / 2) + x / 2;
                u[i] = static_cast<char>(std::clamp(int(128 - 0.168736 * px[0] - 0.331264 * px[1] + 0.5 * px[2]), 0, 255));
                v[i] = static_cast<char>(std::clamp(int(128 + 0.5 * px[0] - 0.418688 * px[1] - 0.081312 * px[2]), 0, 255));
            }
        }
    }
    CameraImage frame;
    frame.format = ImageFormatGroup::yuv420;
    frame.width = w;
    frame.height = h;
    frame.planes = {Plane{y, w, 1, {}, {}}, Plane{u, w / 2, 1, {}, {}}, Plane{v, w / 2, 1, {}, {}}};
    return frame;
}

SdkConfig faceScreen()
{
    SdkConfig config;
    config.screenSize = QSizeF(390, 844);
    config.maskView = {0, 173, 390, 844 - 346};
    config.cameraDescription.lensDirection = CameraLensDirection::back;
    config.cameraDescription.sensorOrientation = 90;
    return config;
}

void BM_detectionRequest(benchmark::State &state)
{
    SdkPlatformInfo::setCurrent(SdkPlatform::android);
    Detector loader; // the UI side loads the model once; the worker reaches it by handle
    const IsolateData request{sensorFrame(), loader.interpreter()->address(), faceScreen()};
    DetectWorker worker; // kept, as the detection thread keeps it
    for (int i = 0; i < 3; ++i)
        worker.serveRequest(request); // the first requests fill the buffers
    std::size_t faces = 0;
    test::LargeAllocations::start(64 * 1024);
    for (auto _ : state) {
        const DetectAnswer answer = worker.serveRequest(request);
        faces = answer.inWindow.size();
        benchmark::DoNotOptimize(answer.window.constBits());
    }
    const std::size_t large = test::LargeAllocations::stop();
    state.counters["faces_in_window"] = static_cast<double>(faces);
    state.counters["allocs_over_64kB_per_request"] = static_cast<double>(large) / static_cast<double>(state.iterations());
}

// The detector's model run alone, as the reference the request is made of.
void BM_detectorInvokeOnly(benchmark::State &state)
{
    Detector loader;
    for (auto _ : state)
        loader.interpreter()->invoke();
}

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void waitUntil(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Only the runDetect call is timed: the frame is handed to the worker and the call returns.
void BM_runDetectOnTheUiThread(benchmark::State &state)
{
    SdkPlatformInfo::setCurrent(SdkPlatform::android);
    auto config = std::make_shared<SdkConfig>(faceScreen());
    int answers = 0;
    FaceValidation validation(
        config, [&](const Detections &, const RgbaImage &, bool, const QString &, const QString &, double) { ++answers; },
        [](bool, const QString &, const QString &) {});
    waitUntil([&] { return validation.isReady() && validation.isLivenessReady(); });
    const CameraImage frame = sensorFrame();
    double threadCpu = 0;
    for (auto _ : state) {
        validation.throttler.dispose(); // every timed call passes the throttle and sends
        const double cpuStarted = threadCpuSeconds();
        const auto started = std::chrono::steady_clock::now();
        validation.runDetect(frame);
        const auto elapsed = std::chrono::steady_clock::now() - started;
        threadCpu += threadCpuSeconds() - cpuStarted;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        waitUntil([&] { return !validation.isDetecting() && !validation.isRecog(); });
    }
    state.counters["answers"] = answers;
    // The UI thread's own CPU time per call, apart from time the scheduler gave to others.
    state.counters["ui_thread_cpu_us"] = threadCpu / static_cast<double>(state.iterations()) * 1e6;
}

// A frame dropped by the throttle costs even less; measured for completeness.
void BM_runDetectDropped(benchmark::State &state)
{
    auto config = std::make_shared<SdkConfig>(faceScreen());
    FaceValidation validation(config, nullptr, nullptr);
    waitUntil([&] { return validation.isReady(); });
    const CameraImage frame = sensorFrame();
    validation.runDetect(frame); // starts the throttle period
    for (auto _ : state)
        validation.runDetect(frame);
    validation.stop();
}

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// 10,000 frames through the throttle (bypassed), both workers and both callbacks.
void BM_residentMemoryOver10000Frames(benchmark::State &state)
{
    SdkPlatformInfo::setCurrent(SdkPlatform::android);
    auto config = std::make_shared<SdkConfig>(faceScreen());
    int liveness = 0;
    FaceValidation validation(config, nullptr, [&](bool, const QString &, const QString &) { ++liveness; });
    waitUntil([&] { return validation.isReady() && validation.isLivenessReady(); });
    const CameraImage frame = sensorFrame();
    auto oneFrame = [&] {
        validation.throttler.dispose();
        validation.runDetect(frame);
        waitUntil([&] { return !validation.isDetecting() && !validation.isRecog(); });
    };
    long afterWarmUp = 0, atEnd = 0;
    for (auto _ : state) {
        for (int i = 0; i < 500; ++i)
            oneFrame();
        afterWarmUp = residentKilobytes();
        for (int i = 0; i < 10000; ++i)
            oneFrame();
        atEnd = residentKilobytes();
    }
    state.counters["rss_after_500_kB"] = static_cast<double>(afterWarmUp);
    state.counters["rss_after_10500_kB"] = static_cast<double>(atEnd);
    state.counters["growth_kB"] = static_cast<double>(atEnd - afterWarmUp);
    state.counters["liveness_answers"] = liveness;
}

} // namespace

BENCHMARK(BM_detectionRequest)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_detectorInvokeOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_runDetectOnTheUiThread)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_runDetectDropped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_residentMemoryOver10000Frames)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter([](const GoalReporter &run) {
        run.printRatio("BM_detectionRequest", "BM_detectorInvokeOnly");
        GoalReporter::atMost("detection request on the Android path",
                             run.cpuRatio("BM_detectionRequest", "BM_detectorInvokeOnly"), 2.5, "x",
                             " the bare detector's CPU time");
        GoalReporter::atMost("blocks above 64 kB allocated per request",
                             run.counter("BM_detectionRequest", "allocs_over_64kB_per_request"), 0, "");
        // flat: what 10,000 more frames add stays within 1 % of what the process holds
        const double held = run.counter("BM_residentMemoryOver10000Frames", "rss_after_500_kB");
        GoalReporter::atMost("resident memory growth over 10,000 frames",
                             run.counter("BM_residentMemoryOver10000Frames", "growth_kB"), held / 100, " kB");
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
