// Start-up on the camera the build settings choose: the simulated scene's cameras become the
// module's camera list, and a scene whose listing fails still starts the module with none.
#include <QQuickWindow>
#include <QTest>

#include "app/ekyc_module.h"
#include "console_capture.h"
#include "helpers/build_settings.h"
#include "helpers/clock.h"
#include "helpers/wait_for.h"
#include "platform/camera/simulated_camera_service.h"
#include "platform/camera_service.h"

using namespace ekyc;

class CameraStartupTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithTheSimulatedCameras()
    {
        test::ConsoleCapture console;
        auto module = ekyc::waitFor(EkycModule::start({{}, false}));
        QVERIFY(module->window());
        QVERIFY2(dynamic_cast<SimulatedCameraService *>(&module->context().cameraService()),
                 "EKYC_SETTINGS did not select the simulated camera");
        const auto &cameras = module->context().cameras();
        QCOMPARE(cameras.size(), 2);
        QCOMPARE(cameras[0].lensDirection, CameraLensDirection::back);
        QCOMPARE(cameras[1].lensDirection, CameraLensDirection::front);
        QVERIFY(!console.mentions("Error in fetching the cameras"));
    }

    // The listing fault, as a later start (after the host reopens the module) would meet it.
    void aListingFaultStartsWithNoCamera()
    {
        PlatformInfo platform;
        auto service = SimulatedCameraService::fromSettings(BuildSettings(), platform, SystemClock::shared());
        CameraFaults faults;
        faults.listingError = true;
        service->setFaults(faults);
        test::ConsoleCapture console;
        EkycModule::Options options;
        options.context.cameraService = service;
        options.visible = false;
        auto module = ekyc::waitFor(EkycModule::start(std::move(options)));
        QVERIFY(module->window());
        QVERIFY(module->context().cameras().isEmpty());
        QVERIFY(console.mentions("Error in fetching the cameras: CameraException(cameraListingFailed, the cameras could not be listed)"));
    }
};

QTEST_MAIN(CameraStartupTest)
#include "test_camera_startup.moc"
