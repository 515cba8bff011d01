#include "face_capture/face_camera_session.h"

#include "helpers/console.h"

#include <QGuiApplication>
#include <QPointer>

namespace ekyc {

FaceCameraSession::FaceCameraSession(ControllerFactory factory, FrameHandler onFrame, QObject *parent)
    : QObject(parent), m_factory(std::move(factory)), m_onFrame(std::move(onFrame))
{
}

FaceCameraSession::~FaceCameraSession()
{
    if (auto controller = takeController()) controller->dispose();   // runs to its end without us
}

std::shared_ptr<CameraController> FaceCameraSession::takeController()
{
    auto controller = std::move(m_controller);
    m_controller.reset();
    if (controller && m_listener) controller->removeListener(m_listener);
    m_listener = 0;
    return controller;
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
    m_reopen = std::move(reopen);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &FaceCameraSession::onApplicationStateChanged,
                Qt::UniqueConnection);
}

void FaceCameraSession::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
        if (!m_controller) return;
        release();   // not waited for
        m_pausedByApp = true;
    } else if (state == Qt::ApplicationActive && m_pausedByApp) {
        m_pausedByApp = false;
        if (m_reopen) m_reopen();
    }
}

QCoro::Task<> FaceCameraSession::release()
{
    setCameraInitialized(false);
    auto controller = takeController();
    emit changed();
    if (controller) co_await controller->dispose();
}

QCoro::Task<> FaceCameraSession::open(CameraDescription camera, bool waitForVideoPreparation)
{
    if (m_isInitingCamera) co_return;
    m_isInitingCamera = true;
    QPointer<FaceCameraSession> self(this);
    if (auto previous = takeController()) {
        setCameraInitialized(false);
        co_await previous->dispose();
        if (!self) co_return;
    }
    std::shared_ptr<CameraController> controller;
    try {
        controller = m_factory(camera);
    } catch (const std::exception &error) {
        console(QStringLiteral("Camera Error ") + QString::fromUtf8(error.what()));
    }
    if (!controller) {
        m_isInitingCamera = false;
        co_return;
    }
    m_controller = controller;
    m_listener = controller->addListener([this] { emit changed(); });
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
        console(QStringLiteral("Camera Error ") + QString::fromUtf8(error.what()));
    }
    if (!self) co_return;
    // released meanwhile (the screen let the camera go): this opening is over
    if (m_controller == controller && controller->isInitialized()) {
        setCameraInitialized(true);
        // made in its own statement: g++ 12 destroys a lambda temporary of a co_await expression twice
        QCoro::Task<> streaming = controller->startImageStream([self](const CameraImage &frame) {
            if (self && self->m_onFrame) self->m_onFrame(frame);
        });
        co_await streaming;
        if (!self) co_return;
    }
    m_isInitingCamera = false;
}

} // namespace ekyc
