/*
 * Manages the one controller a camera screen holds, from adoption to release. adopt subscribes to
 * it, and takeController unsubscribes before handing it over, so the session no longer hears a
 * controller it let go. Pausing in the background sets a flag that the next activation clears
 * before resuming.
 */
#include "platform/screen_camera.h"

#include <QGuiApplication>

namespace ekyc {

ScreenCamera::ScreenCamera(ControllerFactory makeController, QObject *parent)
    : QObject(parent), m_makeController(std::move(makeController))
{
}

ScreenCamera::~ScreenCamera()
{
    if (auto controller = takeController()) release(std::move(controller));
}

void ScreenCamera::followApplicationState()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &ScreenCamera::onApplicationStateChanged,
                Qt::UniqueConnection);
}

void ScreenCamera::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
        // When hidden is followed by suspended and the camera is already gone, this return keeps
        // the flag from the first pause.
        if (!holdsCamera()) return;
        pause();
        m_pausedByApp = true;
    } else if (state == Qt::ApplicationActive && m_pausedByApp) {
        m_pausedByApp = false;
        resume();
    }
}

// An earlier controller must be taken out with takeController first, since its listener is not
// removed here.
void ScreenCamera::adopt(std::shared_ptr<CameraController> controller)
{
    m_controller = std::move(controller);
    m_listener = m_controller ? m_controller->addListener([this] { emit changed(); }) : 0;
}

std::shared_ptr<CameraController> ScreenCamera::takeController()
{
    auto controller = std::move(m_controller);
    m_controller.reset();
    if (controller && m_listener) controller->removeListener(m_listener);
    m_listener = 0;
    return controller;
}

QCoro::Task<> ScreenCamera::release(std::shared_ptr<CameraController> controller)
{
    if (controller) co_await controller->dispose();
}

} // namespace ekyc
