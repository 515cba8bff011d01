#pragma once
#include <memory>

#include "platform/camera/camera_scene.h"
#include "check_clock.h"
#include "platform/camera/simulated_camera_service.h"

// A camera opened the way a capture screen opens it: on a fresh simulated service over the
// scene, showing the screen's route, the screen's camera at the screen's preset, initialised.
struct ScreenCamera {
    std::shared_ptr<ekyc::SimulatedCameraService> service;
    std::shared_ptr<ekyc::CameraController> controller;
    ekyc::CameraDescription analysisCamera;   // the camera that films: what the screens tell the analysis package
    ekyc::CameraDescription headTurnCamera;   // the scene's first camera: the face screens' head-turn sign

    // The partner back page has no route name: it sees the camera's next opening instead.
    static ScreenCamera open(const ekyc::CameraScene &scene, const QString &route, int cameraIndex,
                             ekyc::ResolutionPreset preset, CheckClock &clock);
};
