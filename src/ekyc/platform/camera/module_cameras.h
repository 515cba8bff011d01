#pragma once
#include <QList>

#include "image/camera_image.h"

namespace ekyc {

// The device cameras found at start-up (empty when there are none or listing failed).
const QList<ekyc_sdk::CameraDescription> &moduleCameras();
void setModuleCameras(QList<ekyc_sdk::CameraDescription> cameras);

} // namespace ekyc
