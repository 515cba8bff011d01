/*
 * Opens, streams from and releases the camera of a capture screen, with openings running as
 * coroutines that can be overtaken by a pause, a release or the screen's end. Three things keep
 * them in order: m_isInitingCamera admits one opening at a time, m_generation tells an opening
 * that it was released meanwhile, and a QPointer tells it that the session is gone. Once the
 * camera is initialized, its stream feeds m_latestFrame.
 */
#include "capture_common/camera_session.h"

#include <QPointer>

#include "helpers/console.h"

namespace ekyc {

CameraSession::CameraSession(QList<CameraDescription> cameras, ControllerFactory makeController, QObject *parent)
    : ScreenCamera(std::move(makeController), parent), m_cameras(std::move(cameras))
{
    followApplicationState();
}

CameraSession::~CameraSession()
{
    m_wanted = false;
    ++m_generation;
}

std::optional<CameraDescription> CameraSession::currentCamera() const
{
    // The range test also covers an empty list, where index 0 is already out of range.
    if (m_cameraIndex < 0 || m_cameraIndex >= m_cameras.size()) return std::nullopt;
    return m_cameras.at(m_cameraIndex);
}

void CameraSession::setFailure(const QString &failure)
{
    if (failure == m_failure) return;
    m_failure = failure;
    emit changed();
}

void CameraSession::open()
{
    m_wanted = true;
    const auto camera = currentCamera();
    if (!camera) {
        setFailure(noCameraMessage);
        return;
    }
    // The task is dropped on purpose: a QCoro task starts at once and keeps running without its
    // handle.
    onNewCameraSelected(*camera);
}

QCoro::Task<> CameraSession::onNewCameraSelected(CameraDescription camera)
{
    if (m_isInitingCamera) co_return;
    m_isInitingCamera = true;
    m_wanted = true;
    // The session can be destroyed during any co_await, so self is tested after each one before
    // members are used.
    const QPointer<CameraSession> self(this);
    if (auto previous = takeController()) {
        m_isCameraInitialized = false;
        emit changed();
        co_await previous->dispose();
        if (!self) co_return;
    }
    // Remembered for comparison after the wait. If it is 3 here and disposeCamera runs during
    // initialize, the member is 4 and this opening gives up its controller.
    const int generation = m_generation;
    std::shared_ptr<CameraController> controller;
    QString failure;
    try {
        controller = makeController(camera);
        adopt(controller);
        emit changed();
        co_await controller->initialize();
    } catch (const std::exception &error) {
        console(QStringLiteral("Camera Error ") + QString::fromUtf8(error.what()));
        // Kept in a local, since the session may already be gone at this point.
        failure = cameraFailedMessage;
    }
    if (!self) {   // the screen closed while the camera started
        co_await release(controller);
        co_return;
    }
    if (generation != m_generation) {   // released meanwhile (left, or paused)
        // Cleared before anything else, because open() is ignored while the flag is set. Another
        // opening may then start during the release, which is why the next step also checks that
        // no controller is present.
        m_isInitingCamera = false;
        co_await release(controller);
        if (self && m_wanted && !sharedController()) open();   // resumed meanwhile
        co_return;
    }
    m_isCameraInitialized = controller && controller->isInitialized();
    // An initialize that returns without throwing but leaves the camera uninitialized also gets
    // the general failure text.
    m_failure = m_isCameraInitialized ? QString() : (failure.isEmpty() ? cameraFailedMessage : failure);
    emit changed();
    if (m_isCameraInitialized) startStream(controller);
    m_isInitingCamera = false;
}

void CameraSession::startStream(const std::shared_ptr<CameraController> &controller)
{
    // UniqueConnection keeps one key press from arriving twice if the same controller is started
    // again.
    connect(controller.get(), &CameraController::shutterPressed, this, &CameraSession::shutterPressed, Qt::UniqueConnection);
    // A coroutine lambda takes what it needs as parameters: captures would die with the closure.
    auto starting = [](std::shared_ptr<CameraController> streaming, QPointer<CameraSession> session) -> QCoro::Task<> {
        // The handler is made in its own statement: g++ 12 destroys a lambda temporary inside a
        // co_await expression twice.
        FrameHandler keepLatest = [session](const CameraImage &frame) {
            if (!session) return;
            // Only the first frame is announced; emitting for each one would make the bindings
            // re-evaluate at the frame rate.
            const bool first = !session->m_latestFrame;
            session->m_latestFrame = frame;
            if (first) emit session->changed();   // a picture can be taken from now on
        };
        try {
            co_await streaming->startImageStream(std::move(keepLatest));
        } catch (const std::exception &error) {
            console(QStringLiteral("Camera Error ") + QString::fromUtf8(error.what()));
        }
    };
    starting(controller, QPointer<CameraSession>(this));
}

void CameraSession::disposeCamera()
{
    m_wanted = false;
    // Makes an opening that is waiting in initialize see that it is out of date when it resumes.
    ++m_generation;
    m_isCameraInitialized = false;
    m_latestFrame.reset();
    if (auto controller = takeController()) release(std::move(controller));
    emit changed();
}

std::optional<CameraDescription> CameraSession::switchCamera()
{
    // Refused during an opening because onNewCameraSelected would ignore the request after the
    // index had already moved.
    if (!canSwitchCamera() || m_isInitingCamera) return std::nullopt;
    m_isCameraInitialized = false;
    m_latestFrame.reset();   // a frame of the other camera is not this one's
    emit changed();
    // Only the first two cameras are used: 0 becomes 1 and 1 becomes 0, even when the device lists
    // three.
    m_cameraIndex = m_cameraIndex == 0 ? 1 : 0;
    const CameraDescription camera = m_cameras.at(m_cameraIndex);
    onNewCameraSelected(camera);
    return camera;
}

} // namespace ekyc
