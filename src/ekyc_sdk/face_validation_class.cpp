/*
 * Turns a face guidance outcome into its fixed name and its English and Vietnamese messages. The
 * enum's numeric value is the index into one constant table, and the three public functions differ
 * only in the column they read. There is no state, so they can be called from any thread.
 */
#include "face_validation_class.h"

#include <array>

namespace ekyc_sdk {

namespace {

struct Texts {
    const char *name;
    const char *en;
    const char *vn;
};

// Shared by the four rows for a covered face, so an edit here changes all four together.
constexpr const char *unobstructedEn = "Make sure your face is unobstructed";
constexpr const char *unobstructedVn = "Đảm bảo khuôn mặt không bị che khuất "; // the trailing space is part of the text

// Rows must stand in the enum's order: SMALL_FACE has the value 6 and reads row 6. A new
// enumerator needs its row at the same position, or later outcomes show their neighbour's text.
constexpr std::array<Texts, 15> texts{{
    {"VALID", "Valid Face", "Khuôn mặt hợp lệ"},
    {"HAND", unobstructedEn, unobstructedVn},
    {"MASK", unobstructedEn, unobstructedVn},
    {"SUNGLASSES", unobstructedEn, unobstructedVn},
    {"COVER", unobstructedEn, unobstructedVn},
    {"NO_FACE", "No face detected", "Không xác định được khuôn mặt"},
    {"SMALL_FACE", "Please move your face closer to the oval", "Đưa mặt lại gần khung chụp"},
    {"BIG_FACE", "Please move your face further from the oval", "Đưa mặt ra xa khung chụp"},
    {"TWO_FACE", "Make sure there is only 1 face in the frame", "Đảm bảo chỉ có 1 khuôn mặt trong khung hình"},
    {"NO_FACE_FRONT", "Keep your face traight", "Giữ thẳng khuôn mặt"},
    {"NO_FACE_RIGHT", "Turn right", "Quay phải"},
    {"NO_FACE_LEFT", "Turn left", "Quay trái"},
    {"MISS_TRACKING_FACE", "Please keep your face within the oval", "Giữ khuôn mặt trong khung chụp"},
    {"DEEPFAKE", "Invalid Face", "Khuôn mặt không hợp lệ"},
    {"CLOSE_EYES", "Invalid Face", "Khuôn mặt không hợp lệ"},
}};

// The index is not checked, so value must be a declared enumerator.
const Texts &of(FaceValidationClass value) { return texts[static_cast<std::size_t>(value)]; }

} // namespace

QString name(FaceValidationClass value) { return QString::fromLatin1(of(value).name); }
QString enMessage(FaceValidationClass value) { return QString::fromUtf8(of(value).en); }
QString vnMessage(FaceValidationClass value) { return QString::fromUtf8(of(value).vn); }

} // namespace ekyc_sdk
