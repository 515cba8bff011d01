// Start-up on the camera the build settings choose: the simulated scene's cameras become the
// module's camera list, and a scene whose listing fails still starts the module with none.
#include <QQuickWindow>
#include <QTest>

#include "platform/camera_service.h"
#include "console_capture.h"
#include "app/ekyc_module.h"
#include "platform/camera/module_cameras.h"
#include "platform/camera/simulated_camera_service.h"
#include "helpers/wait_for.h"

using namespace ekyc;

class CameraStartupTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithTheSimulatedCameras()
    {
        auto *simulated = SimulatedCameraService::active();
        QVERIFY2(simulated, "EKYC_SETTINGS did not select the simulated camera");
        test::ConsoleCapture console;
        auto module = ekyc::waitFor(EkycModule::start({&CameraService::current(), false}));
        QVERIFY(module->window());
        QCOMPARE(moduleCameras().size(), 2);
        QCOMPARE(moduleCameras()[0].lensDirection, CameraLensDirection::back);
        QCOMPARE(moduleCameras()[1].lensDirection, CameraLensDirection::front);
        QVERIFY(!console.mentions("Error in fetching the cameras"));

        // The listing fault, as a later start (after the host reopens the module) would meet it.
        CameraFaults faults;
        faults.listingError = true;
        simulated->setFaults(faults);
        module.reset();
        module = ekyc::waitFor(EkycModule::start({&CameraService::current(), false}));
        QVERIFY(module->window());
        QVERIFY(moduleCameras().isEmpty());
        QVERIFY(console.mentions("Error in fetching the cameras: CameraException(cameraListingFailed, the cameras could not be listed)"));
    }
};

QTEST_MAIN(CameraStartupTest)
#include "test_camera_startup.moc"
