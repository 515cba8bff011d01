#pragma once
#include "replies.h"

#include <httplib.h>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

// How the service reads a request before acting on it: the refusals come back as a BAD_REQUEST
// reply (HTTP 400) whose "detail" says what was wrong.

// The JSON object of a request body ("Content-Type: application/json"), or the reason it is refused.
std::optional<ojson> jsonBody(const httplib::Request &request, std::string *why);
// Every listed key present with a text value (true, false or null for the flags), and nothing else.
bool hasKeys(const ojson &body, const std::vector<std::string> &texts, const std::vector<std::string> &flags,
             std::string *why);
// The multipart file part of that name when it holds bytes; null when it is missing or empty.
const httplib::MultipartFormData *uploadedFile(const httplib::Request &request, const std::string &part);
Reply badRequest(const std::string &path, const std::string &why,
                 const std::string &message = "Yêu cầu không hợp lệ", const ojson &data = ojson::object());

std::string bearerToken(const httplib::Request &request);
bool allDigits(const std::string &text);
// The current time as the service stamps records ("2024-05-01T09:30:00").
std::string timestamp();

} // namespace sandbox
