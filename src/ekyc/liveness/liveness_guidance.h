#pragma once
#include <QString>

namespace ekyc::livenessguidance {

// What the recording screen says and plays for one liveness outcome while it waits for a face,
// and the analytics key it reports it under ("" for none).
struct OutcomeCue {
    QString text;
    QString sound;
    QString eventKey;
};
OutcomeCue forOutcome(const QString &name);

// What it says and plays for a head-turn step while recording.
struct StepCue {
    QString text;
    QString sound;
};
StepCue forStep(int livenessStep);

inline const QString uploadingSound = QStringLiteral("assets/sounds/uploading.mp3");
inline const QString lookIntoFrame = QStringLiteral("Đưa mặt vào khung hình");
inline const QString processingVideo = QStringLiteral("Đang xử lý video");
inline const QString success = QStringLiteral("Thành công");
inline const QString defaultFailure = QStringLiteral("Không nhận diện được khuôn mặt, vui lòng thử lại");
inline const QString noCamera = QStringLiteral("Lỗi, không tìm thấy camera");
inline const QString cannotRecord = QStringLiteral("Lỗi, không quay được video");
inline const QString dialogTitle = QStringLiteral("Thông báo");
inline const QString retry = QStringLiteral("Thử lại");
inline const QString skip = QStringLiteral("Bỏ qua");
inline const QString tooManyAttempts = QStringLiteral(
    "Quý khách đã thử quá số lần cho phép, quý khách vui lòng thử lại hoặc đến quầy giao dịch/chi nhánh gần nhất "
    "để đăng ký tài khoản.");
inline const QString close = QStringLiteral("Đóng");

// Analytics events of the face video.
inline const QString precheckFailEvent = QStringLiteral("REGISTER_eKYC_OCR_CMND_BACK_precheck_fail");
inline const QString videoStartEvent = QStringLiteral("REGISTER_eKYC_VIDEO_START");
inline const QString livenessStartEvent = QStringLiteral("reg_ekyc_liveness_start");
inline const QString videoRetryEvent = QStringLiteral("REGISTER_eKYC_VIDEO_RETRY");
inline const QString videoEvent = QStringLiteral("REGISTER_eKYC_VIDEO");

} // namespace ekyc::livenessguidance
