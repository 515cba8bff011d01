#pragma once
#include <QCoreApplication>
#include <QStringList>
#include <memory>
#include <vector>

#include "camera_scene.h"
#include "clock.h"
#include "liveness/liveness_screen_controller.h"
#include "platform/audio_player.h"
#include "simulated_camera_service.h"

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

// The module's time for one test: a manual clock installed for the whole module.
class InstalledClock : public ManualClock {
public:
    InstalledClock() { Clock::install(this); }
    ~InstalledClock() override { Clock::install(nullptr); }
    // Moves time and lets the queued work of that time run.
    void step(qint64 milliseconds)
    {
        advance(milliseconds);
        QCoreApplication::processEvents();
    }
};

// The cameras of the customer scene, opened at `preset` (the screen's own is "high"), and every
// controller the screen opened.
struct SceneCameras {
    std::shared_ptr<SimulatedCameraService> service;
    std::vector<std::shared_ptr<CameraController>> opened;

    explicit SceneCameras(const QString &sceneFile)
        : service(std::make_shared<SimulatedCameraService>(CameraScene::load(sceneFile)))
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

} // namespace ekyc::test
