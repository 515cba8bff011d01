// convertYUV420ToImage of a 1280 × 720 frame against libyuv's I420 to RGBA-bytes conversion
// (I420ToABGR: bytes R, G, B, A, the package's layout) of the same frame, in the same run.
// Goal: at most libyuv's time, planar and interleaved chroma. The conversion runs on the best
// instruction set of the processor; each other one it is built for is measured too.
#include <QByteArray>
#include <QRandomGenerator>
#include <hwy/targets.h>

#include <libyuv.h>

#include "goal_reporter.h"
#include "image/frame_converter.h"
#include "image/image_utils.h"

using namespace ekyc_sdk;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The instruction set the conversion dispatches to: the best this processor runs.
std::int64_t bestTarget() { return hwy::SupportedAndGeneratedTargets().front(); }

const CameraImage &frame()
{
    static const CameraImage value = [] {
        QRandomGenerator random(42);
        auto plane = [&](int size) {
            QByteArray bytes(size, 0);
            for (char &b : bytes)
                b = static_cast<char>(random.bounded(256));
            return bytes;
        };
        CameraImage f;
        f.format = ImageFormatGroup::yuv420;
        f.width = kWidth;
        f.height = kHeight;
        f.planes = {Plane{plane(kWidth * kHeight), kWidth, 1, {}, {}}, Plane{plane(kWidth * kHeight / 4), kWidth / 2, 1, {}, {}},
                    Plane{plane(kWidth * kHeight / 4), kWidth / 2, 1, {}, {}}};
        return f;
    }();
    return value;
}

// The same frame as Android delivers it: chroma interleaved (NV12), U and V planes with pixel
// stride 2, V one byte after U.
const CameraImage &interleavedFrame()
{
    static const CameraImage value = [] {
        const CameraImage &planar = frame();
        QByteArray uv(kWidth * kHeight / 2, 0);
        for (int i = 0; i < kWidth * kHeight / 4; ++i) {
            uv[2 * i] = planar.planes[1].bytes[i];
            uv[2 * i + 1] = planar.planes[2].bytes[i];
        }
        CameraImage f = planar;
        f.planes[1] = Plane{uv.left(uv.size() - 1), kWidth, 2, {}, {}};
        f.planes[2] = Plane{uv.mid(1), kWidth, 2, {}, {}};
        return f;
    }();
    return value;
}

void BM_convertYUV420ToImage_interleaved(benchmark::State &state)
{
    for (auto _ : state) {
        RgbaImage image = ImageUtils::convertYUV420ToImage(interleavedFrame());
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_libyuv_NV12ToABGR(benchmark::State &state)
{
    const CameraImage &f = interleavedFrame();
    for (auto _ : state) {
        RgbaImage image(kWidth, kHeight, QImage::Format_RGBA8888);
        libyuv::NV12ToABGR(reinterpret_cast<const uint8_t *>(f.planes[0].bytes.constData()), kWidth,
                           reinterpret_cast<const uint8_t *>(f.planes[1].bytes.constData()), kWidth, image.bits(),
                           kWidth * 4, kWidth, kHeight);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The detection worker's conversion into a kept buffer: as delivered (0°) and turned upright
// from an Android sensor (90°) in the same pass.
void BM_frameConverter(benchmark::State &state)
{
    FrameConverter converter;
    const int degrees = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::optional<RgbaImage> image = converter.convert(interleavedFrame(), degrees);
        benchmark::DoNotOptimize(image->constBits());
    }
}

void BM_convertYUV420ToImage(benchmark::State &state)
{
    for (auto _ : state) {
        RgbaImage image = ImageUtils::convertYUV420ToImage(frame());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(hwy::TargetName(bestTarget()));
}

// The interleaved conversion on one given instruction set (the processor may have better ones).
void convertOnTarget(benchmark::State &state, std::int64_t target)
{
    hwy::SetSupportedTargetsForTest(target);
    for (auto _ : state) {
        RgbaImage image = ImageUtils::convertYUV420ToImage(interleavedFrame());
        benchmark::DoNotOptimize(image.constBits());
    }
    hwy::SetSupportedTargetsForTest(0);
}

void BM_libyuv_I420ToABGR(benchmark::State &state)
{
    const CameraImage &f = frame();
    for (auto _ : state) {
        // Allocates its output per frame like the conversion above does.
        RgbaImage image(kWidth, kHeight, QImage::Format_RGBA8888);
        libyuv::I420ToABGR(reinterpret_cast<const uint8_t *>(f.planes[0].bytes.constData()), kWidth,
                           reinterpret_cast<const uint8_t *>(f.planes[1].bytes.constData()), kWidth / 2,
                           reinterpret_cast<const uint8_t *>(f.planes[2].bytes.constData()), kWidth / 2,
                           image.bits(), kWidth * 4, kWidth, kHeight);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The conversion as the formula states it, column after column with one yuv2rgb call per
// pixel: what the optimised conversion must equal bit for bit.
void BM_formulaReference(benchmark::State &state)
{
    const CameraImage &f = frame();
    const auto *y = reinterpret_cast<const uchar *>(f.planes[0].bytes.constData());
    const auto *u = reinterpret_cast<const uchar *>(f.planes[1].bytes.constData());
    const auto *v = reinterpret_cast<const uchar *>(f.planes[2].bytes.constData());
    for (auto _ : state) {
        RgbaImage image(kWidth, kHeight, QImage::Format_RGBA8888);
        auto *out = reinterpret_cast<std::uint32_t *>(image.bits());
        for (int x = 0; x < kWidth; ++x)
            for (int row = 0; row < kHeight; ++row) {
                const int uvIndex = x / 2 + (kWidth / 2) * (row / 2);
                out[row * kWidth + x] = ImageUtils::yuv2rgb(y[row * kWidth + x], u[uvIndex], v[uvIndex]);
            }
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(BM_convertYUV420ToImage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_libyuv_I420ToABGR)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_convertYUV420ToImage_interleaved)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_libyuv_NV12ToABGR)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_frameConverter)->Arg(0)->Arg(90)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_formulaReference)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets())
        benchmark::RegisterBenchmark((std::string("BM_interleavedOn_") + hwy::TargetName(target)).c_str(), convertOnTarget, target)
            ->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter([](const GoalReporter &run) {
        for (const std::int64_t target : hwy::SupportedAndGeneratedTargets())
            run.printRatio(std::string("BM_interleavedOn_") + hwy::TargetName(target), "BM_libyuv_NV12ToABGR");
        run.printRatio("BM_formulaReference", "BM_libyuv_I420ToABGR");
        run.printRatio("BM_frameConverter/90", "BM_frameConverter/0");
        const std::string detail = std::string(" of libyuv's CPU time, on ") + hwy::TargetName(bestTarget());
        GoalReporter::atMost("planar chroma (I420) conversion", run.cpuRatio("BM_convertYUV420ToImage", "BM_libyuv_I420ToABGR"),
                             1.0, "x", detail.c_str());
        GoalReporter::atMost("interleaved chroma (NV12) conversion",
                             run.cpuRatio("BM_convertYUV420ToImage_interleaved", "BM_libyuv_NV12ToABGR"), 1.0, "x", detail.c_str());
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
