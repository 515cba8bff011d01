// The partner bank's capture service: ID photo parsing and the liveness uploads.
#include "sandbox.h"

namespace sandbox {
namespace {

Reply partnerReply(int status, int statusCode, const std::string &message, const std::string &key,
                   const std::string &errorType = "", const std::string &detail = "", const std::string &cif = "")
{
    return jsonReply({{"errorType", errorType}, {"errorDetail", detail}, {"statusCode", statusCode},
                      {"statusMessage", message}, {"statusMessageKey", key}, {"cifNo", cif}},
                     status);
}

} // namespace

Reply Sandbox::partnerRoute(const httplib::Request &request, const std::string &path, bool *handled)
{
    *handled = true;
    if (request.method != "POST" || (path != "rest/v1/services/parse" && path != "rest/v1/services/liveness")) {
        *handled = false;
        return {};
    }
    std::lock_guard lock(m_mutex);
    if (request.get_header_value("TokenKey") != m_scenario.partnerTokenKey
        || request.get_header_value("x-csrf-token") != m_scenario.partnerCsrfToken)
        return partnerReply(401, 401, "Unauthorized", "UNAUTHORIZED", "AUTH", "TokenKey or x-csrf-token is not valid");

    std::string part;
    if (path == "rest/v1/services/liveness") {
        if (request.get_param_value("action") != "verify")
            return partnerReply(400, 2, "Unknown action", "BAD_REQUEST", "REQUEST", "action must be verify");
        part = "video";
    } else {
        const auto type = request.get_param_value("parseType");
        if (type == "LegalIdFront" || type == "LegalIdBack") part = "image";
        else if (type == "RegisterFaceId") part = "video";
        else return partnerReply(400, 2, "Unknown parseType", "BAD_REQUEST", "REQUEST", "parseType " + type);
        if (!request.has_param("faceIdType"))
            return partnerReply(400, 2, "Missing faceIdType", "BAD_REQUEST", "REQUEST", "faceIdType is required");
    }
    if (!request.is_multipart_form_data() || !request.has_file(part) || request.get_file_value(part).content.empty())
        return partnerReply(400, 3, "Missing upload", "FILE_MISSING", "REQUEST", "a part \"" + part + "\" is required");
    const std::string forced = forcedCode("partner");
    if (!forced.empty())
        return partnerReply(200, std::atoi(forced.c_str()), "Không đọc được thông tin, vui lòng chụp lại",
                            "PARSE_FAILED", "BUSINESS", "forced by the scenario");
    return partnerReply(200, 0, "Thành công", "SUCCESS", "", "", "CIF" + randomHex(4));
}

} // namespace sandbox
