// A capture screen's camera on the simulated camera: opened when shown, released when the screen
// goes, guarded while it opens, released on pause and opened again on resume, and a clear word
// for the customer when there is no camera or it does not start. The simulated camera counts the
// controllers it made and the ones released.
#include <QTest>

#include "platform/camera/camera_scene.h"
#include "capture_common/camera_session.h"
#include "helpers/clock.h"
#include "platform/camera/simulated_camera_service.h"
#include "helpers/wait_for.h"
#include "platform/platform_info.h"

using namespace ekyc;

namespace {

struct Rig {
    PlatformInfo platform{Platform::other};
    ManualClock clock;
    std::shared_ptr<SimulatedCameraService> service = std::make_shared<SimulatedCameraService>(
        CameraScene::load(QStringLiteral(EKYC_TEST_SCENE_DIR "/customer.json")), platform, clock);
    QList<CameraDescription> cameras = ekyc::waitFor(service->availableCameras());

    ~Rig()
    {
        // released controllers go on the next turn of the event loop, still on this clock
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<CameraSession> session(QList<CameraDescription> list)
    {
        return std::make_unique<CameraSession>(std::move(list), [this](const CameraDescription &camera) {
            return service->createController(camera, ResolutionPreset::high, false);
        });
    }
    std::unique_ptr<CameraSession> session() { return session(cameras); }
    // Lets the camera start and deliver a few frames.
    void run(int ms = 200)
    {
        for (int step = 0; step < ms; step += 10) {
            clock.advance(10);
            QCoreApplication::processEvents();
        }
    }
};

} // namespace

class TestCameraSession : public QObject {
    Q_OBJECT
private slots:
    void opensWhenShownAndReleasesWhenTheScreenGoes()
    {
        Rig rig;
        auto session = rig.session();
        QVERIFY(!session->isCameraInitialized());
        session->open();
        QVERIFY(session->isInitingCamera());
        rig.run();
        QVERIFY(session->isCameraInitialized());
        QVERIFY(!session->isInitingCamera());
        QVERIFY(session->latestFrame().has_value());
        QCOMPARE(session->controller()->description().name, rig.cameras.at(0).name);
        QCOMPARE(rig.service->openControllers(), 1);
        session.reset();
        QCOMPARE(rig.service->openControllers(), 0);
    }

    void aSecondOpeningWhileOneIsUnderWayIsDropped()
    {
        Rig rig;
        auto session = rig.session();
        session->open();
        session->onNewCameraSelected(rig.cameras.at(1));   // dropped, not queued
        QVERIFY(!session->switchCamera());                 // nor does the switch start one
        rig.run();
        QCOMPARE(rig.service->openControllers(), 1);
        QCOMPARE(session->controller()->description().name, rig.cameras.at(0).name);
        QCOMPARE(session->cameraIndex(), 0);
    }

    void switchingTwiceComesBackToTheFirstCamera()
    {
        Rig rig;
        auto session = rig.session();
        session->open();
        rig.run();
        QCOMPARE(session->switchCamera()->name, rig.cameras.at(1).name);
        QVERIFY(!session->isCameraInitialized());   // black until the other camera runs
        rig.run();
        QCOMPARE(session->controller()->description().name, rig.cameras.at(1).name);
        QCOMPARE(session->switchCamera()->name, rig.cameras.at(0).name);
        rig.run();
        QVERIFY(session->isCameraInitialized());
        QCOMPARE(session->cameraIndex(), 0);
        QCOMPARE(rig.service->openControllers(), 1);   // each earlier one was released first
        // with one camera there is nothing to switch to
        auto single = rig.session({rig.cameras.at(0)});
        QVERIFY(!single->canSwitchCamera());
        QVERIFY(!single->switchCamera());
    }

    void pauseReleasesAndResumeOpensAgain()
    {
        Rig rig;
        auto session = rig.session();
        session->open();
        rig.run();
        session->onApplicationStateChanged(Qt::ApplicationInactive);   // a window losing the focus
        QCOMPARE(rig.service->openControllers(), 1);
        session->onApplicationStateChanged(Qt::ApplicationSuspended);
        QCOMPARE(rig.service->openControllers(), 0);
        QVERIFY(!session->isCameraInitialized());
        session->onApplicationStateChanged(Qt::ApplicationActive);
        rig.run();
        QVERIFY(session->isCameraInitialized());
        QCOMPARE(rig.service->openControllers(), 1);
        // a screen that was left is not opened again by a later resume
        session->disposeCamera();
        session->onApplicationStateChanged(Qt::ApplicationHidden);
        session->onApplicationStateChanged(Qt::ApplicationActive);
        rig.run();
        QCOMPARE(rig.service->openControllers(), 0);
    }

    void aPauseWhileTheCameraStartsEndsWithOneOpenCamera()
    {
        Rig rig;
        auto session = rig.session();
        session->open();
        session->onApplicationStateChanged(Qt::ApplicationSuspended);
        session->onApplicationStateChanged(Qt::ApplicationActive);   // the opening is still under way
        rig.run(400);
        QVERIFY(session->isCameraInitialized());
        QCOMPARE(rig.service->openControllers(), 1);
    }

    void theScreenClosingWhileTheCameraStartsReleasesIt()
    {
        Rig rig;
        auto session = rig.session();
        session->open();
        session.reset();
        rig.run();
        QCOMPARE(rig.service->openControllers(), 0);
    }

    void withoutACameraOrWhenItFailsTheCustomerIsTold()
    {
        Rig rig;
        auto none = rig.session({});
        none->open();
        QCOMPARE(none->failure(), CameraSession::noCameraMessage);
        QVERIFY(!none->controller());

        CameraFaults faults;
        faults.initializeError = true;
        rig.service->setFaults(faults);
        auto failing = rig.session();
        failing->open();
        rig.run();
        QVERIFY(!failing->isCameraInitialized());
        QVERIFY(!failing->isInitingCamera());
        QCOMPARE(failing->failure(), CameraSession::cameraFailedMessage);
        // the switch tries the other camera; it works again once the fault is gone
        rig.service->setFaults({});
        QVERIFY(failing->switchCamera());
        rig.run();
        QVERIFY(failing->isCameraInitialized());
        QCOMPARE(failing->failure(), QString());
        failing.reset();
        QCOMPARE(rig.service->openControllers(), 0);
    }
};

QTEST_MAIN(TestCameraSession)
#include "test_camera_session.moc"
