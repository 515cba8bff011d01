/*
 * Opens a simulated camera for one route, choosing the shot before the controller is created and
 * returning once initialisation has run on the check's clock.
 */
#include "screen_camera.h"

#include <stdexcept>

using namespace ekyc;

ScreenCamera ScreenCamera::open(const CameraScene &scene, const QString &route, int cameraIndex, ResolutionPreset preset,
                                CheckClock &clock)
{
    // Index 1 needs at least two cameras; this also guarantees that front() below has an element.
    if (int(scene.cameras.size()) <= cameraIndex)
        throw std::runtime_error("the scene has no camera " + std::to_string(cameraIndex));
    ScreenCamera camera;
    camera.service = std::make_shared<SimulatedCameraService>(scene, clock.platform(), clock.clock());
    const CameraDescription &description = scene.cameras[size_t(cameraIndex)].description;
    camera.analysisCamera = description;
    camera.headTurnCamera = scene.cameras.front().description;
    if (route == QLatin1String("/capture_back_id")) {
        // The returned controller is dropped; creating it makes the one below the second opening.
        camera.service->createController(description, preset, false);   // the front page's opening
    } else {
        camera.service->setScreen(route);
    }
    camera.controller = camera.service->createController(description, preset, false);
    clock.run(camera.controller->initialize());
    return camera;
}
