// The partner bank's capture service: ID photo parsing and the face video uploads. Its replies are
// flat objects with a "statusCode" (0 for success) instead of the account-opening envelope.
#include "request_checks.h"
#include "sandbox.h"

#include <cstdlib>

namespace sandbox {
namespace {

// Each reply carries the same six keys, with empty text where the caller gives none. status is the
// HTTP status and statusCode the number in the body; they can differ, as partnerFailure pairs HTTP
// 200 with code 5.
Reply partnerReply(int status, int statusCode, const std::string &message, const std::string &key,
                   const std::string &errorType = "", const std::string &detail = "", const std::string &cif = "")
{
    return jsonReply({{"errorType", errorType}, {"errorDetail", detail}, {"statusCode", statusCode},
                      {"statusMessage", message}, {"statusMessageKey", key}, {"cifNo", cif}},
                     status);
}

// The service's refusals by status code.
Reply partnerFailure(int statusCode)
{
    struct Row {
        int code;
        const char *message, *key, *type;
    };
    static const Row rows[] = {
        {5, "Không đọc được thông tin giấy tờ, vui lòng chụp lại", "PARSE_FAILED", "BUSINESS"},
        {6, "Giấy tờ tùy thân đã hết hạn", "ID_EXPIRED", "BUSINESS"},
        {7, "Không nhận diện được khuôn mặt, vui lòng quay lại", "FACE_NOT_FOUND", "BUSINESS"},
        {8, "Khuôn mặt không khớp với ảnh trên giấy tờ", "FACE_MISMATCH", "BUSINESS"},
        {9, "Hệ thống đang bận, vui lòng thử lại sau", "SYSTEM_BUSY", "SYSTEM"},
    };
    // A code without a row, such as 42, falls through to the general refusal below and keeps its
    // own number.
    for (const Row &row : rows)
        if (row.code == statusCode) return partnerReply(200, statusCode, row.message, row.key, row.type, "");
    return partnerReply(200, statusCode, "Không xử lý được yêu cầu, vui lòng thử lại", "FAILED", "BUSINESS");
}

// Which upload a request is (the operation a scenario forces codes on) and its file part; the
// reason when the request names none.
struct Upload {
    std::string operation, part, refusal;
};

Upload uploadOf(const httplib::Request &request, const std::string &path)
{
    // The path alone settles liveness. Anything else is read as a parse request, which holds
    // because partnerRoute lets only these two paths through.
    if (path == "rest/v1/services/liveness") {
        if (request.get_param_value("action") != "verify") return {"", "", "action must be verify"};
        return {"partnerLiveness", "video", ""};
    }
    if (!request.has_param("faceIdType")) return {"", "", "faceIdType is required"};
    const auto type = request.get_param_value("parseType");
    if (type == "LegalIdFront") return {"partnerFront", "image", ""};
    if (type == "LegalIdBack") return {"partnerBack", "image", ""};
    if (type == "RegisterFaceId") return {"partnerFaceId", "video", ""};
    // The empty operation is what partnerRoute tests for a refusal; the reason travels on as
    // errorDetail. A missing parseType also ends here, as empty text.
    return {"", "", "unknown parseType " + type};
}

} // namespace

// Clears *handled for a request that is not a POST to one of the two paths, and route() then
// answers 404. The headers, the kind of upload and the file are checked in that order before
// forced codes, so a forced code shows only on a well-formed upload.
Reply Sandbox::partnerRoute(const httplib::Request &request, const std::string &path, bool *handled)
{
    *handled = true;
    if (request.method != "POST" || (path != "rest/v1/services/parse" && path != "rest/v1/services/liveness")) {
        *handled = false;
        return {};
    }
    // Held for the whole call because forcedCode reads m_scenario without locking.
    std::lock_guard lock(m_mutex);
    if (request.get_header_value("TokenKey") != m_scenario.partnerTokenKey
        || request.get_header_value("x-csrf-token") != m_scenario.partnerCsrfToken)
        return partnerReply(401, 401, "Unauthorized", "UNAUTHORIZED", "AUTH", "TokenKey or x-csrf-token is not valid");

    const Upload upload = uploadOf(request, path);
    if (upload.operation.empty()) return partnerReply(400, 2, "Yêu cầu không hợp lệ", "BAD_REQUEST", "REQUEST", upload.refusal);
    if (!uploadedFile(request, upload.part))
        return partnerReply(400, 3, "Không nhận được tệp tải lên", "FILE_MISSING", "REQUEST",
                            "a part \"" + upload.part + "\" with the file is required");
    // The exact operation wins over "partner": with partnerFront at "0" and partner at "9", the
    // front upload succeeds and the others are refused as busy.
    std::string forced = forcedCode(upload.operation);
    if (forced.empty()) forced = forcedCode("partner");
    // atoi gives 0 for text that does not begin with a number, so such a code ends in the success
    // reply, as "0" does.
    if (!forced.empty() && std::atoi(forced.c_str()) != 0) return partnerFailure(std::atoi(forced.c_str()));
    return partnerReply(200, 0, "Thành công", "SUCCESS", "", "", "CIF" + randomHex(4));
}

} // namespace sandbox
