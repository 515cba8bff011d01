// The scene files as the capture screens meet them: every scene loads, every screen's route shows
// its shot (followed through the module's navigator), the partner back page sees the camera's
// next opening, sequences play on the camera's clock, and a variant takes the rest from its base.
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include "camera_test_support.h"
#include "platform/camera/frame_builder.h"
#include "platform/platform_info.h"
#include "recording_navigator.h"
#include "scene_samples.h"
#include "platform/camera/simulated_camera_controller.h"

using namespace ekyc;
using namespace camera_test;

namespace {

bool isFaceRoute(const QString &route)
{
    return route == QLatin1String("/step_three_liveness") || route == QLatin1String("/capture_liveness");
}

Route page(const QString &name)
{
    Route route;
    route.name = name;
    return route;
}

// What the preview of `controller` shows when the camera sees `picture`: covering the controller's
// upright size, and mirrored for a front camera off Android.
QImage seen(const QString &picture, const std::shared_ptr<CameraController> &controller, const PlatformInfo &platform)
{
    const QImage covered = coverPicture(QImage(picture), static_cast<SimulatedCameraController &>(*controller).uprightSize());
    const bool mirrored = controller->description().lensDirection == CameraLensDirection::front
                          && platform.current() != Platform::android;
    return mirrored ? covered.mirrored(true, false) : covered;
}

void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class CameraScenesTest : public QObject {
    Q_OBJECT
    CheckClock *m_time = nullptr;   // the camera's time, moved by the tests

private slots:
    void init() { m_time = new CheckClock; }
    void cleanup()
    {
        delete m_time;
        m_time = nullptr;
    }

    void everyScreenShowsItsShot_data()
    {
        QTest::addColumn<QString>("sceneFile");
        QTest::addColumn<QString>("route");
        const QDir scenes(QStringLiteral(EKYC_TEST_SCENE_DIR));
        const QStringList files = scenes.entryList({QStringLiteral("*.json")});
        QVERIFY(files.size() >= 9);
        for (const QString &file : files) {
            const CameraScene scene = CameraScene::load(scenes.filePath(file));   // every scene loads
            QVERIFY2(scene.cameras.size() == 2, qPrintable(file));
            for (const auto &[route, shot] : scene.screens)
                QTest::newRow(qPrintable(file + QLatin1Char(' ') + route)) << scenes.filePath(file) << route;
        }
    }

    // The route on top of the navigator picks the shot; a dialog over it changes nothing, and a
    // screen the scene does not name falls back to the camera's own choice.
    void everyScreenShowsItsShot()
    {
        QFETCH(QString, sceneFile);
        QFETCH(QString, route);
        const CameraScene scene = CameraScene::load(sceneFile);
        SimulatedCameraService service(scene, m_time->platform(), m_time->clock());
        test::RecordingNavigator navigator;
        service.followNavigator(&navigator);
        navigator.push(page(route));
        const int cameraIndex = isFaceRoute(route) ? 1 : 0;   // the screens' cameras
        auto controller = service.createController(scene.cameras[size_t(cameraIndex)].description, ResolutionPreset::high, false);
        m_time->run(controller->initialize());
        const QString picture = scene.shots.at(scene.screens.at(route)).pictureAt(0);
        QCOMPARE(controller->previewImage(), seen(picture, controller, m_time->platform()));

        Route dialog;
        dialog.kind = Route::Kind::overlay;
        navigator.push(dialog);
        m_time->advance(100);
        QCOMPARE(controller->previewImage(), seen(picture, controller, m_time->platform()));

        navigator.push(page(QStringLiteral("/step_four_point_one")));
        m_time->advance(100);
        const SceneCamera &camera = scene.cameras[size_t(cameraIndex)];
        const QString own = camera.shotsByOpening.isEmpty() ? camera.shot : camera.shotsByOpening.first();
        QCOMPARE(controller->previewImage(), seen(scene.shots.at(own).pictureAt(0), controller, m_time->platform()));
    }

    // The partner back page is opened without a route name: it sees the camera's next opening.
    void partnerBackPageSeesTheNextOpening()
    {
        const CameraScene scene = CameraScene::load(sceneFile());
        SimulatedCameraService service(scene, m_time->platform(), m_time->clock());
        test::RecordingNavigator navigator;
        service.followNavigator(&navigator);
        navigator.push(page(QStringLiteral("/capture_front_id")));
        const auto &back = scene.cameras[0].description;
        auto front = service.createController(back, ResolutionPreset::high, false);
        m_time->run(front->initialize());
        QCOMPARE(front->previewImage(), seen(scene.shots.at(QStringLiteral("id_front")).pictureAt(0), front, m_time->platform()));
        navigator.pushReplacement(Route{});   // the back page, unnamed
        front.reset();
        auto second = service.createController(back, ResolutionPreset::high, false);
        m_time->run(second->initialize());
        QCOMPARE(second->previewImage(), seen(scene.shots.at(QStringLiteral("id_back")).pictureAt(0), second, m_time->platform()));
    }

    // The liveness sequence plays on the camera's clock: frames at the camera's rate and each
    // picture in its time, fifteen seconds of it without waiting for them.
    void sequencesPlayOnTheCameraClock()
    {
        const CameraScene scene = CameraScene::load(sceneFile());
        SimulatedCameraService service(scene, m_time->platform(), m_time->clock());
        service.setScreen(QStringLiteral("/step_three_liveness"));
        auto controller = service.createController(scene.cameras[1].description, ResolutionPreset::high, false);
        QElapsedTimer realTime;
        realTime.start();
        m_time->run(controller->initialize());
        const qint64 start = m_time->nowMs();
        int frames = 0;
        m_time->run(controller->startImageStream([&](const CameraImage &) { ++frames; }));
        const SceneShot &shot = scene.shots.at(QStringLiteral("face_liveness"));
        qint64 at = 0;
        for (const SceneFrame &step : shot.frames) {
            m_time->advance(start + at + step.durationMs / 2 - m_time->nowMs());
            QCOMPARE(controller->previewImage(), seen(step.picture, controller, m_time->platform()));
            at += step.durationMs;
        }
        m_time->advance(start + at + 5000 - m_time->nowMs());   // past its end it holds the last picture
        QCOMPARE(controller->previewImage(), seen(shot.frames.back().picture, controller, m_time->platform()));
        const double seconds = (m_time->nowMs() - start) / 1000.0;
        QVERIFY2(std::abs(frames - 30 * seconds) <= 2, qPrintable(QString::number(frames)));
        QVERIFY2(realTime.elapsed() < 10000, "the sequence waited for real time");
    }

    // A variant adds to and overrides its base's shots, screens and faults and keeps the rest;
    // a loop of bases is refused.
    void variantsTakeTheRestFromTheirBase()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("base.json")), baseScene);
        writeFile(dir.filePath(QStringLiteral("variant.json")), variantScene);
        const CameraScene variant = CameraScene::load(dir.filePath(QStringLiteral("variant.json")));
        QCOMPARE(variant.cameras.size(), size_t(1));
        QCOMPARE(variant.shots.size(), size_t(3));
        QCOMPARE(variant.screens.at(QStringLiteral("/a")), QStringLiteral("grey"));
        QCOMPARE(variant.screens.at(QStringLiteral("/b")), QStringLiteral("black"));
        QVERIFY(variant.faults.takePictureError && variant.faults.recordingError);
        QCOMPARE(variant.stillDelayMs, 7);

        writeFile(dir.filePath(QStringLiteral("loop.json")), loopingScene);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, CameraScene::load(dir.filePath(QStringLiteral("loop.json"))));
    }
};

QTEST_MAIN(CameraScenesTest)
#include "test_camera_scenes.moc"
