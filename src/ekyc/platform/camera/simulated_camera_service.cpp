/*
 * Turns the pictures of a scene into camera frames and lets callers list and open the cameras that
 * film them. A shot's picture is loaded, scaled to cover the wanted size, mirrored if asked,
 * turned to the sensor's angle and laid out in planes, with a cache for sources, upright pictures
 * and frames. The service and each controller it creates hold the same stage by shared pointer, so
 * faults, pinned shots and opening counts have one copy and the stage outlives the service while a
 * controller remains.
 */
#include "platform/camera/simulated_camera_service.h"

#include <QColor>
#include <QFileInfo>
#include <QImageReader>

#include "helpers/build_settings.h"
#include "helpers/console.h"
#include "navigation/navigator.h"
#include "platform/camera/simulated_camera_controller.h"

namespace ekyc {

// The route of the page on top of the followed navigator (dialogs and toasts are not pages);
// "" for a page opened without a route name, or when no navigator is followed.
QString SimulatedStage::shownRoute() const
{
    if (!navigator) return {};
    const auto &entries = navigator->entries();
    // Walks from the last entry back, so the topmost page wins: with page "a", page "b" and a
    // dialog on top, the answer is "b".
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (entry->kind == Route::Kind::page) return entry->name.value_or(QString());
    return {};
}

QString SimulatedStage::shotFor(int cameraIndex, int opening) const
{
    if (auto pinned = pinnedShots.find(cameraIndex); pinned != pinnedShots.end()) return pinned->second;
    const QString route = screen.isEmpty() ? shownRoute() : screen;
    // An empty route never picks a shot here, even if the scene has an entry under "", so a page
    // without a name falls through to the camera's own choices.
    if (auto byScreen = scene.screens.find(route); !route.isEmpty() && byScreen != scene.screens.end())
        return byScreen->second;
    // Not range-checked: cameraIndex must be a position in scene.cameras, such as the one
    // createController looks up.
    const SceneCamera &camera = scene.cameras[size_t(cameraIndex)];
    // Openings count from 0 and wrap around: with three shots, openings 0, 1, 2 and 3 show shots
    // 0, 1, 2 and 0.
    if (!camera.shotsByOpening.isEmpty()) return camera.shotsByOpening[opening % camera.shotsByOpening.size()];
    return camera.shot;
}

QImage SimulatedStage::loadPicture(const QString &picture)
{
    if (auto it = m_sources.find(picture); it != m_sources.end()) return *it;
    QImage image;
    if (picture.startsWith(QLatin1String("clip:"))) {
        // Clips are looked up by the whole name, "clip:" prefix included.
        const auto clip = scene.clipPictures.find(picture);
        if (clip != scene.clipPictures.end()) image = clip->second;
    } else if (picture.startsWith(QLatin1String("color:"))) {
        // A tiny flat picture is enough, since uprightPicture scales it to cover the requested
        // size.
        image = QImage(16, 16, QImage::Format_ARGB32);
        image.fill(QColor(picture.mid(6)));
    } else {
        QImageReader reader(picture);
        // Applies the file's own orientation tag, so that later steps can take every source
        // picture as upright.
        reader.setAutoTransform(true);
        image = reader.read();
        if (image.isNull()) {
            console(QStringLiteral("Simulated camera: cannot read %1: %2").arg(QFileInfo(picture).fileName(), reader.errorString()));
            image = QImage(16, 16, QImage::Format_ARGB32);
            image.fill(Qt::black);
        }
    }
    m_sources.insert(picture, image);
    return image;
}

QImage SimulatedStage::uprightPicture(const QString &picture, QSize size, bool mirrored)
{
    // Each argument that shapes the result is part of the key; a new parameter must be added here,
    // or pictures made for other values would be returned.
    const QString key = QStringLiteral("%1|%2x%3|%4").arg(picture).arg(size.width()).arg(size.height()).arg(mirrored);
    if (auto it = m_upright.find(key); it != m_upright.end()) return *it;
    // The whole cache is dropped, not single entries. The sources stay in m_sources, so refilling
    // costs scaling but no file reads.
    if (m_upright.size() > 64) m_upright.clear();   // scenes hold a handful of pictures, clips a few dozen
    QImage image = coverPicture(loadPicture(picture), size);
    if (mirrored) image = image.mirrored(true, false);
    m_upright.insert(key, image);
    return image;
}

// The reference points into m_frames: a later call may clear the cache or rehash it on insertion,
// so copy the image if it must last beyond the next call.
const ekyc_sdk::CameraImage &SimulatedStage::frame(const QString &picture, QSize uprightSize, int sensorTurn, FrameLayout layout,
                                                   bool mirrored)
{
    const QString key = QStringLiteral("%1|%2x%3|%4|%5|%6").arg(picture).arg(uprightSize.width()).arg(uprightSize.height())
                            .arg(sensorTurn).arg(int(layout)).arg(mirrored);
    if (auto it = m_frames.find(key); it != m_frames.end()) return *it;
    if (m_frames.size() > 64) m_frames.clear();
    // Mirroring comes before the sensor turn, so it swaps left and right as the viewer sees them.
    // uprightSize is the size before that turn; a quarter turn swaps width and height in the
    // delivered frame.
    return *m_frames.insert(
        key, buildCameraImage(sensorPicture(uprightPicture(picture, uprightSize, mirrored), sensorTurn), layout));
}

SimulatedCameraService::SimulatedCameraService(CameraScene scene, const PlatformInfo &platform, Clock &clock)
    : m_stage(std::make_shared<SimulatedStage>(std::move(scene), platform, clock))
{
}

std::shared_ptr<SimulatedCameraService> SimulatedCameraService::fromSettings(const BuildSettings &settings,
                                                                             const PlatformInfo &platform, Clock &clock)
{
    const QString path = settings.section(QStringLiteral("camera")).value(QStringLiteral("scene")).toString();
    if (path.isEmpty()) return std::make_shared<SimulatedCameraService>(CameraScene::builtIn(), platform, clock);
    try {
        return std::make_shared<SimulatedCameraService>(CameraScene::load(path), platform, clock);
    } catch (const std::exception &error) {
        // An empty scene takes the place of the unreadable one; availableCameras tests m_loadError
        // first, so callers get the reason and not an empty list.
        auto service = std::make_shared<SimulatedCameraService>(CameraScene{}, platform, clock);
        service->m_loadError = QString::fromStdString(error.what());
        return service;
    }
}

// A coroutine: its exceptions reach the caller when the task is awaited, not at the call. Faults
// are read on each run, so a change through setFaults applies to the next listing.
QCoro::Task<QList<CameraDescription>> SimulatedCameraService::availableCameras()
{
    if (!m_loadError.isEmpty()) throw CameraException(QStringLiteral("cameraListingFailed"), m_loadError);
    if (m_stage->faults.listingError)
        throw CameraException(QStringLiteral("cameraListingFailed"), QStringLiteral("the cameras could not be listed"));
    QList<CameraDescription> cameras;
    // Having no camera is a successful, empty listing, unlike listingError, which throws.
    if (m_stage->faults.noCamera) co_return cameras;
    for (const auto &camera : m_stage->scene.cameras) cameras << camera.description;
    co_return cameras;
}

std::shared_ptr<CameraController> SimulatedCameraService::createController(const CameraDescription &description,
                                                                           ResolutionPreset preset, bool enableAudio)
{
    const int index = m_stage->scene.cameraIndex(description.name);
    // The fault is tested here as well because a description may have been listed before noCamera
    // was set.
    if (index < 0 || m_stage->faults.noCamera)
        throw CameraException(QStringLiteral("cameraNotFound"), QStringLiteral("no camera named \"%1\"").arg(description.name));
    // The map starts a missing camera at 0, so the first controller gets opening 0 and the second
    // gets 1. shotFor uses that number to choose among shotsByOpening.
    const int opening = m_stage->openings[index]++;
    auto *controller = new SimulatedCameraController(m_stage, index, opening, preset, enableAudio);
    // Dropping the last reference stops frames at once; the object goes when the event loop is free.
    return std::shared_ptr<CameraController>(controller, [](CameraController *c) {
        // The cast holds because this deleter is only attached to the controller created just
        // above.
        static_cast<SimulatedCameraController *>(c)->stopNow();
        c->deleteLater();
    });
}

int SimulatedCameraService::openControllers() const
{
    // Three openings and two releases leave one open. The result relies on releasedControllers
    // rising exactly once for each controller made.
    int made = 0;
    for (const auto &[camera, count] : m_stage->openings) made += count;
    return made - m_stage->releasedControllers;
}

bool SimulatedCameraService::showShot(int cameraIndex, const QString &shot)
{
    // An unknown shot returns before the map is touched, so an earlier pin stays in force.
    if (!m_stage->scene.shots.count(shot)) return false;
    m_stage->pinnedShots[cameraIndex] = shot;
    return true;
}

void SimulatedCameraService::clearShot(int cameraIndex)
{
    // Erasing a camera that has no pin does nothing.
    m_stage->pinnedShots.erase(cameraIndex);
}

} // namespace ekyc
