#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace sandbox {

using ojson = nlohmann::ordered_json;

// One reply before faults are applied: a status, a body and its content type.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool isJson = true;
};

// The service's envelope: "status", "code", "message", "path", "requestId", then "data" when given.
ojson envelope(const std::string &status, const std::string &code, const std::string &message,
               const std::string &path, const ojson &data = ojson());
Reply jsonReply(const ojson &body, int status = 200);
Reply success(const std::string &path, const ojson &data, const std::string &code = "SUCCESS",
              const std::string &message = "Thành công");
Reply failure(const std::string &path, const std::string &code, const std::string &message, int status = 200);
Reply unauthorized(const std::string &path);
Reply rawReply(int status, const std::string &body, const std::string &contentType);

} // namespace sandbox
