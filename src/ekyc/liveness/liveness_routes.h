#pragma once
#include <QString>

namespace ekyc::livenessroutes {

// The face video's two screens (the instruction route is spelled so) and the routes around them.
inline const QString instruction = QStringLiteral("/step_three_liveeness_instruction");
inline const QString recording = QStringLiteral("/step_three_liveness");
inline const QString stepThree = QStringLiteral("/step_three");
inline const QString backCameraReview = QStringLiteral("/step_three_back_camera_review");
inline const QString stepOne = QStringLiteral("/step_one");

} // namespace ekyc::livenessroutes
