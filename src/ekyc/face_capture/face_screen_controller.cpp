#include "face_capture/face_screen_controller.h"

#include "face_capture/face_screen_config.h"
#include "helpers/console.h"

namespace ekyc {

FaceScreenController::FaceScreenController(Clock &clock, QList<CameraDescription> cameras,
                                           FaceCameraSession::ControllerFactory openCamera, QObject *parent)
    : QObject(parent), m_cameras(std::move(cameras)), m_livenessThrottler(clock, 1000), m_validThrottler(clock, 300),
      m_detectionThrottler(clock, 1000), m_recordTimer(clock)
{
    m_recordTimer.reset(recordSeconds);
    m_camera = std::make_unique<FaceCameraSession>(std::move(openCamera), [this](const CameraImage &frame) {
        if (m_faceValidation) m_faceValidation->runDetect(frame);
    });
    connect(m_camera.get(), &FaceCameraSession::changed, this, &FaceScreenController::cameraChanged);
    // back from the background: the camera in use opens again, unless the screen was left
    m_camera->followApplicationState([this] {
        if (!m_left) openCurrentCamera();
    });
    // the pipeline always knows the camera that films (its frames are turned by that camera's
    // sensor); the head-turn sign keeps its own camera (initialHeadTurnCamera)
    connect(m_camera.get(), &FaceCameraSession::cameraOpened, this, [this](const CameraDescription &camera) {
        if (m_faceValidation) m_faceValidation->changeCamera(camera);
    });
}

FaceScreenController::~FaceScreenController() = default;

void FaceScreenController::shutDown()
{
    stopWork();
    m_camera.reset();          // frames stop; the release runs to its end on its own
    m_faceValidation.reset();  // both workers end
}

void FaceScreenController::stopWork()
{
    m_pendingReset.cancel();
    m_recordTimer.stop();
    m_livenessThrottler.dispose();
    m_validThrottler.dispose();
    m_detectionThrottler.dispose();
}

void FaceScreenController::setScreenSize(QSizeF size)
{
    if (size == m_screenSize) return;
    m_screenSize = size;
    // the guide window follows the screen (the view learns its size after it is made)
    if (m_sdkConfig)
        *m_sdkConfig = *faceScreenSdkConfig(size, m_sdkConfig->cameraDescription, m_sdkConfig->headTurnCamera,
                                            m_sdkConfig->faceDetectorProcessing);
    emit screenSizeChanged();
}

void FaceScreenController::openCurrentCamera()
{
    // a device with fewer cameras than the index: no preview, and no recording later
    if (m_cameraIndex >= m_cameras.size()) {
        console(QStringLiteral("Camera Error no camera %1 among %2").arg(m_cameraIndex).arg(m_cameras.size()));
        return;
    }
    openCamera(m_cameras.at(m_cameraIndex));
}

void FaceScreenController::switchCamera()
{
    if (!canSwitchCamera()) return;
    m_camera->hidePreview();
    m_cameraIndex = m_cameraIndex == 0 ? 1 : 0;
    // from now on the head-turn sign follows the camera the customer chose
    if (m_faceValidation && m_cameraIndex < m_cameras.size()) m_faceValidation->changeHeadTurnCamera(m_cameras.at(m_cameraIndex));
    openCurrentCamera();
}

} // namespace ekyc
