/*
 * Takes one scene through a card screen's two capture paths and reports what the card validation
 * answers on each. readCard runs the still path as iOS and the frame path as Android on one shared
 * CheckClock, so the second starts at the camera time where the first stopped. Camera operations
 * move that manual clock, while the analysis of a still is waited for in real time.
 */
#include "card_check.h"

#include <QFile>

#include "card_validation.h"
#include "platform/platform_info.h"
#include "scene_expectations.h"
#include "screen_camera.h"
#include "screen_geometry.h"

using namespace ekyc;
using ekyc_sdk::CardValidation;

namespace {

// The initial text survives if the validation never calls back, which tells silence apart from a
// callback without an image or class.
struct HeardOutcome : ekyc_sdk::CardValidationCallBack {
    QString outcome = QStringLiteral("no callback");
    void takePicture(std::optional<ekyc_sdk::RgbaImage> image, std::optional<ekyc_sdk::CardValidationClass> cardClass,
                     bool) override
    {
        outcome = image && cardClass ? ekyc_sdk::name(*cardClass) : QStringLiteral("no picture");
    }
};

ekyc_sdk::SdkConfigPtr screenConfig(const QString &route, const ScreenCamera &camera)
{
    // Any route that is not a card back is checked as a front.
    const auto step = screenKind(route) == ScreenKind::cardBack ? ekyc_sdk::ValidationStep::CARDBACK
                                                                 : ekyc_sdk::ValidationStep::CARDFRONT;
    auto config = std::make_shared<ekyc_sdk::SdkConfig>(demo_pictures::cardScreenConfig(demo_pictures::kModuleScreen, step));
    config->cameraDescription = camera.analysisCamera;
    return config;
}

// Turns an exception into text, so a failure on one path does not keep the other from running.
template <typename Capture> QString heard(Capture capture)
{
    try {
        return capture();
    } catch (const std::exception &error) {
        return QStringLiteral("no callback: ") + QString::fromUtf8(error.what());
    }
}

QString fromStill(const CameraScene &scene, const QString &route, CheckClock &clock)
{
    // The platform is set before the camera opens, as the camera and the analysis behave according
    // to it.
    clock.platform().setCurrent(Platform::iOS);
    const ScreenCamera camera = ScreenCamera::open(scene, route, 0, ResolutionPreset::veryHigh, clock);
    const QString path = clock.run(camera.controller->takePicture());
    HeardOutcome callback;
    CardValidation validation(screenConfig(route, camera), &callback);
    finish(validation.detectFromFile(path));
    // The still may go only now, after the detection that reads it has finished.
    QFile::remove(path);
    return callback.outcome;
}

QString fromFrame(const CameraScene &scene, const QString &route, CheckClock &clock)
{
    clock.platform().setCurrent(Platform::android);
    const ScreenCamera camera = ScreenCamera::open(scene, route, 0, ResolutionPreset::high, clock);
    std::optional<CameraImage> latest;
    clock.run(camera.controller->startImageStream([&latest](const CameraImage &frame) { latest = frame; }));
    // Gives the stream 100 ms of camera time; each frame replaces the one before, so the newest is
    // analysed.
    clock.advance(100);
    if (!latest) return QStringLiteral("no frame");
    HeardOutcome callback;
    CardValidation validation(screenConfig(route, camera), &callback);
    // The outcome is read right after this call, so only a callback made during it counts.
    validation.detect(*latest);
    return callback.outcome;
}

} // namespace

CardReading readCard(const CameraScene &scene, const QString &route, CheckClock &clock)
{
    CardReading reading;
    reading.still = heard([&] { return fromStill(scene, route, clock); });
    reading.frame = heard([&] { return fromFrame(scene, route, clock); });
    // Puts back the platform a CheckClock starts with, so later checks do not run as Android.
    clock.platform().setCurrent(Platform::other);
    return reading;
}
