/*
 * Opens, replaces and releases the camera of a face screen and passes its frames to the handler.
 * Openings never overlap: a flag stays raised from the first check to the end of open(). The
 * session can be destroyed or release its camera during any wait, so open() checks both before it
 * carries on.
 */
#include "face_capture/face_camera_session.h"

#include "helpers/console.h"

#include <QPointer>

namespace ekyc {

FaceCameraSession::FaceCameraSession(ControllerFactory factory, FrameHandler onFrame, QObject *parent)
    : ScreenCamera(std::move(factory), parent), m_onFrame(std::move(onFrame))
{
}

void FaceCameraSession::setCameraInitialized(bool initialized)
{
    if (m_isCameraInitialized == initialized) return;
    m_isCameraInitialized = initialized;
    emit changed();
}

void FaceCameraSession::hidePreview() { setCameraInitialized(false); }

void FaceCameraSession::followApplicationState(std::function<void()> reopen)
{
    // Kept before following starts, so that a resume already has something to run.
    m_reopen = std::move(reopen);
    ScreenCamera::followApplicationState();
}

QCoro::Task<> FaceCameraSession::release()
{
    // The preview goes off before the controller is taken, so QML is told to stop showing it
    // before disposal begins.
    setCameraInitialized(false);
    auto controller = takeController();
    emit changed();
    if (controller) co_await controller->dispose();
}

QCoro::Task<> FaceCameraSession::open(CameraDescription camera, bool waitForVideoPreparation)
{
    // An overlapping call is dropped, not queued.
    if (m_isInitingCamera) co_return;
    m_isInitingCamera = true;
    // Turns null when the session is destroyed; checked after the waits, before members are
    // touched again.
    QPointer<FaceCameraSession> self(this);
    if (auto previous = takeController()) {
        setCameraInitialized(false);
        co_await previous->dispose();
        if (!self) co_return;
    }
    std::shared_ptr<CameraController> controller;
    try {
        controller = makeController(camera);
    } catch (const std::exception &error) {
        console(QStringLiteral("Camera Error ") + QString::fromUtf8(error.what()));
    }
    if (!controller) {
        // Lowered on this early exit too, or every later opening would be ignored.
        m_isInitingCamera = false;
        co_return;
    }
    adopt(controller);
    emit changed();
    emit cameraOpened(camera);
    try {
        if (waitForVideoPreparation) {
            co_await controller->prepareForVideoRecording();
        } else {
            controller->prepareForVideoRecording();
        }
        if (!self) co_return;
        co_await controller->initialize();
    } catch (const std::exception &error) {
        // A failure is only logged here; the isInitialized check below keeps the preview off and
        // the stream unstarted.
        console(QStringLiteral("Camera Error ") + QString::fromUtf8(error.what()));
    }
    if (!self) co_return;
    // released meanwhile (the screen let the camera go): this opening is over
    if (sharedController() == controller && controller->isInitialized()) {
        setCameraInitialized(true);
        // made in its own statement: g++ 12 destroys a lambda temporary of a co_await expression twice
        QCoro::Task<> streaming = controller->startImageStream([self](const CameraImage &frame) {
            // A frame may arrive after the session is gone, and is then dropped.
            if (self && self->m_onFrame) self->m_onFrame(frame);
        });
        co_await streaming;
        if (!self) co_return;
    }
    m_isInitingCamera = false;
}

} // namespace ekyc
