#pragma once
#include <QCoro/QCoroTask>
#include <QList>

#include "platform/camera_service.h"

namespace ekyc {

// The start-up's camera list: the service's cameras, or an empty list after printing
// "Error in fetching the cameras: " and the error when the service fails with its own camera
// error. Any other failure passes on.
QCoro::Task<QList<CameraDescription>> fetchAvailableCameras(CameraService &service);

} // namespace ekyc
