/*
 * Holds the camera list in one global; setting it also changes what earlier returned references
 * show.
 */
#include "platform/camera/module_cameras.h"

namespace ekyc {
namespace {

QList<ekyc_sdk::CameraDescription> g_cameras;

} // namespace

const QList<ekyc_sdk::CameraDescription> &moduleCameras() { return g_cameras; }
void setModuleCameras(QList<ekyc_sdk::CameraDescription> cameras) { g_cameras = std::move(cameras); }

} // namespace ekyc
