/*
 * Films one route of a scene with a simulated iOS front camera, runs chosen frames through the
 * face pipeline and judges the outcomes against named verdicts. readFaces keeps one camera stream
 * open and steps the clock to each requested time, handing the newest frame to analyse, which
 * builds a separate FaceValidation per frame so that no reading depends on the one before.
 * unmetVerdict needs no camera: it tests a finished reading against a table of predicates.
 */
#include "face_check.h"

#include <cmath>
#include <functional>
#include <map>

#include "face_validation.h"
#include "platform/platform_info.h"
#include "screen_camera.h"
#include "screen_geometry.h"

using namespace ekyc;
using ekyc_sdk::FaceValidation;

namespace {

// The pipeline answers through two callbacks, so this waits twice: first until both models are
// ready, then until both outcomes have arrived. Either wait running out throws instead of
// returning a half-filled reading.
FaceReading analyse(const CameraImage &frame, const ScreenCamera &camera)
{
    auto config = std::make_shared<ekyc_sdk::SdkConfig>(demo_pictures::faceScreenConfig(demo_pictures::kModuleScreen));
    config->cameraDescription = camera.analysisCamera;
    config->headTurnCamera = camera.headTurnCamera;
    FaceReading reading;
    // Declared before validation, because its callbacks hold references to these flags and to
    // reading; locals are destroyed in reverse order, so the targets outlive the object that
    // writes to them.
    bool detected = false, heard = false;
    FaceValidation validation(
        config,
        [&](const ekyc_sdk::Detections &, const ekyc_sdk::RgbaImage &, bool, const QString &name, const QString &, double percent) {
            reading.detection = name;
            reading.percent = percent;
            detected = true;
        },
        [&](bool, const QString &name, const QString &) {
            reading.liveness = name;
            heard = true;
        });
    if (!waitUntil([&] { return validation.isReady() && validation.isLivenessReady(); }))
        throw std::runtime_error("the face models did not load");
    validation.runDetect(frame);
    if (!waitUntil([&] { return detected && heard; })) throw std::runtime_error("the face pipeline did not answer");
    // Read only after both callbacks have fired, when this frame's detections have been filled in.
    reading.wholeFaces = int(validation._forRecogDetections.size());
    validation.stop();
    return reading;
}

} // namespace

QString FaceReading::describe() const
{
    return QStringLiteral("faces %1, detection %2, turn %3, liveness %4")
        .arg(wholeFaces).arg(detection).arg(percent, 0, 'f', 0).arg(liveness);
}

std::vector<FaceReading> readFaces(const CameraScene &scene, const QString &route, const std::vector<qint64> &atMs,
                                   CheckClock &clock)
{
    clock.platform().setCurrent(Platform::iOS);
    const ScreenCamera camera = ScreenCamera::open(scene, route, 1, ResolutionPreset::high, clock);
    const qint64 shotStart = clock.nowMs();   // the first frame came as initialise completed
    std::optional<CameraImage> latest;
    clock.run(camera.controller->startImageStream([&latest](const CameraImage &frame) { latest = frame; }));
    std::vector<FaceReading> readings;
    for (qint64 at : atMs) {
        // Times count from the shot's start, not from the previous reading. With shotStart 1000
        // and at 1500, a clock at 1000 advances by 1500 to 2500; a following at of 1510 leaves 10,
        // which is raised to 40.
        clock.advance(std::max<qint64>(40, shotStart + at - clock.nowMs()));   // at least one new frame
        if (!latest) throw std::runtime_error("no frame");
        readings.push_back(analyse(*latest, camera));
    }
    clock.platform().setCurrent(Platform::other);
    return readings;
}

QString unmetVerdict(const QString &verdict, const FaceReading &reading)
{
    // Built once, on the first call. The turn limits leave no gap: 50 and -50 still count as
    // centred, 51 is turned right. The two turned verdicts ignore liveness, and nobody differs
    // from off-centre only in wholeFaces, 0 against 1.
    static const std::map<QString, std::function<bool(const FaceReading &)>> verdicts = {
        {QStringLiteral("centred"), [](const FaceReading &r) {
             return r.detection == QLatin1String("VALID") && std::abs(r.percent) <= 50 && r.liveness == QLatin1String("VALID"); }},
        {QStringLiteral("turned left"), [](const FaceReading &r) { return r.detection == QLatin1String("VALID") && r.percent < -50; }},
        {QStringLiteral("turned right"), [](const FaceReading &r) { return r.detection == QLatin1String("VALID") && r.percent > 50; }},
        {QStringLiteral("nobody"), [](const FaceReading &r) {
             return r.wholeFaces == 0 && r.detection == QLatin1String("NO_FACE") && r.liveness == QLatin1String("NO_FACE"); }},
        {QStringLiteral("two faces"), [](const FaceReading &r) {
             return r.detection == QLatin1String("TWO_FACE") && r.liveness == QLatin1String("TWO_FACE"); }},
        {QStringLiteral("covered"), [](const FaceReading &r) {
             return r.detection == QLatin1String("VALID") && (r.liveness == QLatin1String("HAND") || r.liveness == QLatin1String("COVER")); }},
        {QStringLiteral("far"), [](const FaceReading &r) { return r.detection == QLatin1String("VALID") && r.liveness == QLatin1String("SMALL_FACE"); }},
        {QStringLiteral("off-centre"), [](const FaceReading &r) {
             return r.wholeFaces == 1 && r.detection == QLatin1String("NO_FACE") && r.liveness == QLatin1String("NO_FACE"); }},
    };
    const auto it = verdicts.find(verdict);
    // An unknown verdict comes back as an unmet reason, so a misspelt name in a scene counts as a
    // failure.
    if (it == verdicts.end()) return QStringLiteral("\"%1\" is not a face verdict").arg(verdict);
    return it->second(reading) ? QString() : QStringLiteral("not %1 (%2)").arg(verdict, reading.describe());
}
