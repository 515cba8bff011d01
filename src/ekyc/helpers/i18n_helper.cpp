/*
 * Looks up screen texts by key in a fixed table of Vietnamese and English pairs, and picks the
 * half that fits the configured language. The table is built on first use and shared by every
 * I18NHelper, while the language is asked of the AppConfig at each lookup rather than kept here.
 * Whatever cannot be resolved comes back as the key.
 */
#include "helpers/i18n_helper.h"

#include "helpers/app_config.h"

namespace ekyc {

// The table is a function-local static, so it is initialised once, even when threads race for the
// first call, and every call returns a reference to the same hash.
const QHash<QString, std::pair<QString, QString>> &I18NHelper::jsonObject()
{
    // Each pair is Vietnamese first, English second. getString() relies on that order and nothing
    // would catch a swapped pair. A key entered twice keeps only its later pair.
    static const QHash<QString, std::pair<QString, QString>> table = {
        {"capture_liveness_face_center", {"Vui lòng để chính giữa khuôn mặt", "Please keep your face inside the frame"}},
        {"capture_liveness_turn_face_left", {"Vui lòng quay mặt sang trái", "Please turn your face to the left"}},
        {"capture_liveness_turn_face_right", {"Vui lòng quay mặt sang phải", "Please turn your face to the right"}},
        {"capture_liveness_keep_face_still", {"Vui lòng giữ nguyên khuôn mặt", "Please keep your face still"}},
        {"please_move_your_face_to_the_center", {"Vui lòng đưa mặt vào khung hình", "Please move your face into the frame"}},
        {"preparing_to_record", {"Đang chuẩn bị quay", "Preparing to record"}},
        {"capture_liveness_take_off_mask", {"Vui lòng bỏ khẩu trang", "Please take off your mask"}},
        {"capture_liveness_face_covered", {"Khuôn mặt đang bị che", "Your face is covered"}},
        {"capture_liveness_take_off_sunglasses", {"Vui lòng bỏ kính", "Please take off your sunglasses"}},
        {"capture_liveness_low_quality", {"Môi trường không đủ chất lượng quay video", "The environment is not enough to record video"}},
        {"capture_liveness_two_face", {"Xuất hiện nhiều khuôn mặt trong hình", "There are more than two faces in the frame"}},
        {"capture_liveness_move_face_closer", {"Vui lòng tiến sát mặt vào khung hình", "Please move your face closer to the frame"}},
        {"capture_liveness_click_button_record", {"Vui lòng ấn nút quay", "Please click the button to record"}},
        {"capture_liveness_put_face_into_frame", {"Vui lòng đưa khuôn mặt vào khung hình", "Please put your face into the frame"}},
        {"processing_video", {"Đang xử lý video", "Processing video"}},
        {"id_card_front", {"Mặt trước giấy tờ tùy thân", "ID Card front"}},
        {"id_card_back", {"Mặt sau giấy tờ tùy thân", "ID Card back"}},
        {"id_card_front_desc", {"Đưa mặt trước CMND/ CCCD của bạn lên trước camera và bấm chụp", "Please bring your ID card front side up to the camera and press capture"}},
        {"id_card_back_desc", {"Đưa mặt sau CMND/ CCCD của bạn lên trước camera và bấm chụp", "Please bring your ID card back side up to the camera and press capture"}},
        {"please_bring_id_card_into_frame", {"Vui lòng đưa CMND/ CCCD vào khung", "Please bring your ID card into the frame"}},
        {"avoid_to_cover_id_card", {"Tránh để giấy tờ bị chói sáng hoặc che khuất thông tin", "Avoid to cover your ID card"}},
        {"please_use_correct_side_of_id_card", {"Vui lòng sử dụng mặt giấy tờ tùy thân", "Please use the correct side of your ID card"}},
        {"not_found", {"Không tồn tại", "Not found"}},
        {"partner_settings_missing", {"Không nhận được cấu hình dịch vụ chụp ảnh. Vui lòng quay lại và thử lại sau.",
                                      "The capture service's settings did not arrive. Please go back and try again later."}},
        // the controls' names a screen reader reads
        {"close", {"Đóng", "Close"}},
        {"back", {"Quay lại", "Back"}},
        {"take_picture", {"Chụp ảnh", "Take picture"}},
        {"record_video", {"Quay video", "Record video"}},
        {"switch_camera", {"Đổi camera", "Switch camera"}},
    };
    return table;
}

// For example, "close" gives "Đóng" under "vi" and "Close" under "en"; under any other language
// code it gives "close".
QString I18NHelper::getString(const QString &key) const
{
    // constFind() leaves the shared table untouched, where a mutable operator[] would insert an
    // empty pair for an unknown key. Comparing with the end taken from a second call is valid
    // because both calls refer to the same hash.
    const auto it = jsonObject().constFind(key);
    if (it == jsonObject().constEnd()) return key;
    const QString language = m_config.languageOrDefault();
    // The match is exact and case-sensitive: a code such as "VI" or "en-US" falls through to the
    // key.
    if (language == QLatin1String("vi")) return it->first;
    if (language == QLatin1String("en")) return it->second;
    return key;
}

} // namespace ekyc
