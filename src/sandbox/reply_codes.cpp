// The failing reply codes of the account-opening service and their messages, as the customer
// reads them (toasts, the capture screens' message box, the video-error dialog).
#include "reply_codes.h"

namespace sandbox {
namespace {

// The pointers refer to string literals, so rows and the texts taken from them need no owner. An
// empty code marks the general row of an operation, and an empty message is a real value, not a
// missing one.
struct CodeText {
    const char *operation, *code, *message;
};

// The first row of each operation without a code is its general failure text.
const CodeText kTexts[] = {
    {"register", "LEAD-98", "Số điện thoại hoặc số giấy tờ tùy thân không hợp lệ"},
    {"register", "LEAD-99", "Hệ thống đang bận, vui lòng thử lại sau"},
    {"updatePhone", "LEAD-97", "Không tìm thấy hồ sơ đăng ký với số giấy tờ này"},
    {"updatePhone", "LEAD-99", "Hệ thống đang bận, vui lòng thử lại sau"},
    {"confirmOtp", "LEAD-06", "Mã OTP không chính xác, vui lòng thử lại"},
    {"confirmOtp", "LEAD-07", "Phiên xác thực không hợp lệ, vui lòng gửi lại mã OTP"},
    {"confirmOtp", "LEAD-08", "Mã OTP đã hết hiệu lực, vui lòng gửi lại mã OTP"},
    {"confirmOtp", "LEAD-10", "Quý khách đã nhập sai mã OTP quá số lần cho phép"},
    {"search", "", "Không tìm thấy số tài khoản phù hợp"},
    {"select", "", "Số tài khoản đã có người chọn, vui lòng chọn số khác"},
    {"unselect", "", "Không hủy được số tài khoản đã chọn, vui lòng thử lại"},
    {"pidFront", "", "Không đọc được thông tin trên giấy tờ, vui lòng chụp lại"},
    {"pidFront", "OCR-02", "Ảnh chụp không phải mặt trước CMND/CCCD, vui lòng chụp lại"},
    {"pidFront", "OCR-03", "Giấy tờ tùy thân đã hết hạn sử dụng"},
    {"pidFront", "OCR-04", "Số giấy tờ trên ảnh không khớp với số đã đăng ký"},
    {"pidFront", "OCR-06", "Ảnh chụp bị mờ hoặc lóa, vui lòng chụp lại"},
    {"pidBack", "", "Không đọc được thông tin trên giấy tờ, vui lòng chụp lại"},
    {"pidBack", "OCR-02", "Ảnh chụp không phải mặt sau CMND/CCCD, vui lòng chụp lại"},
    {"pidBack", "OCR-05", "Mặt sau không khớp với mặt trước đã chụp"},
    {"pidBack", "OCR-06", "Ảnh chụp bị mờ hoặc lóa, vui lòng chụp lại"},
    {"liveness", "", "Không nhận diện được khuôn mặt, vui lòng thử lại"},
    {"liveness", "LIVE-02", "Khuôn mặt không khớp với ảnh trên giấy tờ tùy thân"},
    {"liveness", "LIVE-03", "Video không hợp lệ, vui lòng quay lại"},
    {"liveness", "LIVE-04", ""},   // no text: the screen shows its own
    {"getLead", "", "Không tìm thấy thông tin hồ sơ, vui lòng thử lại sau"},
    {"leadInfo", "", "Không tìm thấy thông tin hồ sơ, vui lòng thử lại sau"},
    {"provinces", "", "Hệ thống đang bận, vui lòng thử lại sau"},
    {"cardInfo", "", "Không lấy được danh sách thẻ, vui lòng thử lại sau"},
    {"daoInfo", "", "Không tra cứu được mã người giới thiệu, vui lòng thử lại sau"},
    {"daoInfo", "DAO-01", "Mã người giới thiệu không tồn tại"},
    {"fourPointOne", "", "Thông tin địa chỉ chưa hợp lệ, vui lòng kiểm tra lại"},
    {"fourPointOne", "LEAD-11", "Thông tin địa chỉ chưa hợp lệ, vui lòng kiểm tra lại"},
    {"fourPointTwo", "", "Tên đăng nhập đã tồn tại, vui lòng chọn tên khác"},
    {"fourPointTwo", "LEAD-13", "Email đã được sử dụng, vui lòng nhập email khác"},
    {"registerOtp", "", "Không gửi được mã OTP, vui lòng thử lại sau"},
    {"registerOtp", "LEAD-10", "Quý khách đã yêu cầu gửi mã OTP quá số lần cho phép"},
    {"finalConfirm", "", "Mở tài khoản không thành công, vui lòng liên hệ hotline"},
    {"finalConfirm", "LEAD-06", "Mã OTP không chính xác, vui lòng thử lại"},
    {"finalConfirm", "LEAD-07", "Phiên xác thực không hợp lệ, vui lòng gửi lại mã OTP"},
    {"finalConfirm", "LEAD-08", "Mã OTP đã hết hiệu lực, vui lòng gửi lại mã OTP"},
};

// Both fields must match exactly, so an empty code finds only the general row. The first match
// wins if a pair is listed twice, and null means that no row fits.
const CodeText *find(const std::string &operation, const std::string &code)
{
    for (const auto &row : kTexts)
        if (operation == row.operation && code == row.code) return &row;
    return nullptr;
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. The partner names must stay equal to those uploadOf returns and partnerRoute looks
// up; "partner" itself stands for all the uploads when an upload has no code of its own.
const std::vector<std::string> &forceableOperations()
{
    static const std::vector<std::string> all{
        "register", "updatePhone", "confirmOtp", "search", "select", "unselect", "pidFront", "pidBack", "liveness",
        "getLead", "leadInfo", "provinces", "cardInfo", "daoInfo", "fourPointOne", "fourPointTwo", "registerOtp",
        "finalConfirm", "partner", "partnerFront", "partnerBack", "partnerFaceId", "partnerLiveness"};
    return all;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test. It
// accepts "partner" as well as "partnerFront".
bool isPartnerOperation(const std::string &operation)
{
    return operation.rfind("partner", 0) == 0;
}

// Tries the exact row, then the general row, then a fixed text. OCR-02 on pidFront gives its own
// message, and OCR-99 there gives the general one. An unlisted code on register reaches the last
// line, since register has no general row.
std::string failureMessage(const std::string &operation, const std::string &code)
{
    // The test is on the row, not on its text, so LIVE-04 returns an empty message instead of
    // falling back to the general liveness text.
    if (const CodeText *row = find(operation, code)) return row->message;
    if (const CodeText *row = find(operation, "")) return row->message;
    return "Đã có lỗi xảy ra, vui lòng thử lại sau";
}

// For example, LEAD-06 on confirmOtp is a failure, while LEAD-04 has no row there and is not.
bool isFailureCode(const std::string &operation, const std::string &code)
{
    // Without the empty check, an operation with a general row, such as finalConfirm, would count
    // "no code" as a failure.
    return !code.empty() && find(operation, code) != nullptr;
}

} // namespace sandbox
