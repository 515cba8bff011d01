/*
 * Lists a service's cameras for start-up, turning a CameraException into a console line and an
 * empty list.
 */
#include "platform/camera/camera_startup.h"

#include "helpers/console.h"

namespace ekyc {

QCoro::Task<QList<CameraDescription>> fetchAvailableCameras(CameraService &service)
{
    try {
        co_return co_await service.availableCameras();
    } catch (const CameraException &error) {
        console(QStringLiteral("Error in fetching the cameras: ") + error.toString());
    }
    co_return QList<CameraDescription>{};
}

} // namespace ekyc
