#pragma once
#include <QString>

namespace ekyc {

class ModuleContext;

namespace captureliveness {

// The text key for a liveness outcome while the customer may still record ("" for none).
QString outcomeKey(const QString &name);
// The text key for a head-turn step while recording.
QString stepKey(int livenessStep);
// Where the video goes by the host's liveness type: "OPEN_CARD" to the liveness check,
// "UPDATE_REGISTER_FACE_ID" to the face-id registration with the host's face-id type, any other
// type to the service's own address ("").
QString uploadPath(ModuleContext &context);

} // namespace captureliveness
} // namespace ekyc
