#pragma once
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <mutex>
#include <string>
#include <vector>

namespace sandbox {

using ojson = nlohmann::ordered_json;

std::string base64(const std::string &bytes);
std::string sha256Hex(const std::string &bytes);
std::string unbase64(const std::string &text);

// Every request either service received, for tests to assert the bytes on the wire.
class RequestLog {
public:
    // rawHeaders: the header block as it arrived ("Name: value\r\n" lines); httplib's parsed
    // headers are used when it is empty. Returns the entry's sequence number.
    int record(const std::string &service, const httplib::Request &request, const std::string &rawHeaders);
    // What the service answered to entry seq (before delays): status, type, and the body when it is text.
    void attachReply(int seq, int status, const std::string &contentType, const std::string &body);
    ojson entries() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<ojson> m_entries;
    int m_next = 1;
};

} // namespace sandbox
