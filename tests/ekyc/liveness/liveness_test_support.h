#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QStringList>
#include <memory>
#include <vector>

#include "helpers/clock.h"
#include "context/module_context.h"
#include "liveness/liveness_screen_controller.h"
#include "liveness/liveness_screen_services.h"
#include "platform/audio_player.h"
#include "platform/camera/camera_scene.h"
#include "platform/camera/simulated_camera_service.h"
#include "platform/platform_info.h"

namespace ekyc::test {

// What a recording audio player was asked to do, kept beyond the player's life.
struct AudioLog {
    QStringList played;    // asset paths, in order
    bool playing = false;  // the last sound runs until finishSound()
    int releases = 0;
    void finishSound() { playing = false; }
};

class RecordingAudioPlayer : public AudioPlayer {
public:
    explicit RecordingAudioPlayer(std::shared_ptr<AudioLog> log) : m_log(std::move(log)) {}
    bool isPlaying() const override { return m_log->playing; }
    void play(const QString &assetPath) override
    {
        m_log->played << assetPath;
        m_log->playing = true;
    }
    void release() override
    {
        ++m_log->releases;
        m_log->playing = false;
    }

private:
    std::shared_ptr<AudioLog> m_log;
};

// Moves a test's manual clock and lets the queued work of that time run.
inline void step(ManualClock &clock, qint64 milliseconds)
{
    clock.advance(milliseconds);
    QCoreApplication::processEvents();
}

// Moves the module's (manual) clock a frame at a time, with a little real time for the face
// pipeline's workers, until `done` holds or `realMs` of real time have passed.
template <typename Done> bool pumpUntil(ManualClock &clock, Done done, int realMs = 30000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < realMs) {
        step(clock, 33);
        QThread::msleep(5);
        QCoreApplication::processEvents();
    }
    return done();
}

// The cameras of the customer scene, opened at `preset` (the screen's own is "high"), and every
// controller the screen opened.
struct SceneCameras {
    std::shared_ptr<SimulatedCameraService> service;
    std::vector<std::shared_ptr<CameraController>> opened;

    SceneCameras(const CameraScene &scene, const PlatformInfo &platform, Clock &clock)
        : service(std::make_shared<SimulatedCameraService>(scene, platform, clock))
    {
        service->setScreen(QStringLiteral("/step_three_liveness"));
    }
    QList<CameraDescription> descriptions() const
    {
        QList<CameraDescription> list;
        for (const auto &camera : service->scene().cameras) list << camera.description;
        return list;
    }
    FaceCameraSession::ControllerFactory factory(ResolutionPreset preset)
    {
        return [this, preset](const CameraDescription &camera) {
            auto controller = service->createController(camera, preset, false);
            opened.push_back(controller);
            return controller;
        };
    }
};

// The screen's services in a test module: the scene's cameras at `preset`, a recording audio
// player, and no pipeline (a test that wants the real one gives it).
inline LivenessScreenServices testServices(ModuleContext &context, SceneCameras &cameras, ResolutionPreset preset,
                                           std::shared_ptr<AudioLog> audio)
{
    LivenessScreenServices services = LivenessScreenServices::fromContext(context);
    services.cameras = cameras.descriptions();
    services.openCamera = cameras.factory(preset);
    services.makeAudioPlayer = [audio = std::move(audio)] { return std::make_unique<RecordingAudioPlayer>(audio); };
    services.makePipeline = {};
    return services;
}

} // namespace ekyc::test
