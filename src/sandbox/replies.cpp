#include "replies.h"

#include "leads.h"

namespace sandbox {

ojson envelope(const std::string &status, const std::string &code, const std::string &message,
               const std::string &path, const ojson &data)
{
    ojson out{{"status", status}, {"code", code}, {"message", message}, {"path", path},
              {"requestId", randomHex(4) + "-" + randomHex(2) + "-" + randomHex(2) + "-" + randomHex(6)}};
    if (!data.is_null()) out["data"] = data;
    return out;
}

Reply jsonReply(const ojson &body, int status)
{
    // Replies echo the request's path and values; bytes of those that are not UTF-8 are sent as
    // U+FFFD, so that such a request still gets its reply.
    return {status, body.dump(-1, ' ', false, ojson::error_handler_t::replace), "application/json", true};
}

Reply success(const std::string &path, const ojson &data, const std::string &code, const std::string &message)
{
    return jsonReply(envelope("SUCCESS", code, message, path, data));
}

Reply failure(const std::string &path, const std::string &code, const std::string &message, int status)
{
    return jsonReply(envelope("FAIL", code, message, path, ojson::object()), status);
}

Reply unauthorized(const std::string &path)
{
    return failure(path, "UNAUTHORIZED", "Phiên làm việc đã hết hạn, vui lòng thực hiện lại", 401);
}

Reply rawReply(int status, const std::string &body, const std::string &contentType)
{
    return {status, body, contentType, false};
}

} // namespace sandbox
