/*
 * Reads and checks the parts of an HTTP request that the routes rely on: JSON bodies, uploads and
 * bearer tokens. The JSON checks report a reason through why, which badRequest can turn into the
 * detail of a 400 reply. hasKeys expects the object that jsonBody yields.
 */
#include "request_checks.h"

#include <algorithm>
#include <ctime>

namespace sandbox {

// why is written only on refusal. The prefix test lets "application/json; charset=utf-8" through.
std::optional<ojson> jsonBody(const httplib::Request &request, std::string *why)
{
    const auto type = request.get_header_value("Content-Type");
    if (type.rfind("application/json", 0) != 0) {
        *why = "Content-Type must be application/json, got \"" + type + "\"";
        return std::nullopt;
    }
    // With exceptions off, a syntax error comes back as a discarded value.
    auto body = ojson::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        *why = "the body is not a JSON object";
        return std::nullopt;
    }
    return body;
}

bool hasKeys(const ojson &body, const std::vector<std::string> &texts, const std::vector<std::string> &flags,
             std::string *why)
{
    // contains must come first: indexing a const object needs the key to exist.
    for (const auto &key : texts)
        if (!body.contains(key) || !body[key].is_string()) {
            *why = "\"" + key + "\" must be a text";
            return false;
        }
    for (const auto &key : flags)
        if (!body.contains(key) || !(body[key].is_boolean() || body[key].is_null())) {
            *why = "\"" + key + "\" must be true, false or null";
            return false;
        }
    // All listed keys are present by now, so a different count means extra ones. This needs the
    // two lists to share no key.
    if (body.size() != texts.size() + flags.size()) {
        *why = "unexpected keys in the body";
        return false;
    }
    return true;
}

// The pointer refers into request and lives only as long as it does.
const httplib::MultipartFormData *uploadedFile(const httplib::Request &request, const std::string &part)
{
    if (!request.is_multipart_form_data()) return nullptr;
    const auto it = request.files.find(part);
    return it == request.files.end() || it->second.content.empty() ? nullptr : &it->second;
}

Reply badRequest(const std::string &path, const std::string &why, const std::string &message, const ojson &data)
{
    auto body = envelope("FAIL", "BAD_REQUEST", message, path, data);
    body["detail"] = why;
    return jsonReply(body, 400);
}

std::string bearerToken(const httplib::Request &request)
{
    const auto value = request.get_header_value("Authorization");
    // The scheme is case-sensitive; without it the token is empty.
    return value.rfind("Bearer ", 0) == 0 ? value.substr(7) : std::string();
}

bool allDigits(const std::string &text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string timestamp()
{
    char buffer[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", std::gmtime(&now));
    return buffer;
}

} // namespace sandbox
