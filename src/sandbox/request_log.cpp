/*
 * Keeps a list in memory of the requests received and the replies given, as JSON objects. record
 * stores a request and returns its sequence number, and attachReply later uses that number to add
 * the answer to the same entry. One mutex guards the list and the counter, while the costly
 * encoding and hashing are done before it is taken. The base64 and hash helpers are shared with
 * other code.
 */
#include "request_log.h"

#include <openssl/evp.h>

#include <cctype>

namespace sandbox {

std::string base64(const std::string &bytes)
{
    // Four characters for each started group of three bytes, and one more for the NUL that
    // EVP_EncodeBlock appends: 5 bytes need 8 + 1. The resize then drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                                  reinterpret_cast<const unsigned char *>(bytes.data()), int(bytes.size()));
    out.resize(n);
    return out;
}

std::string sha256Hex(const std::string &bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char *hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string unbase64(const std::string &text)
{
    std::string out(3 * (text.size() / 4) + 3, '\0');
    // Gives a negative count for text that is not base64 or whose length is not a multiple of
    // four; the caller then gets an empty string.
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                                  reinterpret_cast<const unsigned char *>(text.data()), int(text.size()));
    if (n < 0) return {};
    out.resize(n);
    // EVP_DecodeBlock counts the padding as zero bytes
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it) out.pop_back();
    return out;
}

namespace {

// Decodes form style, with "+" as a space. A "%" without two hex digits after it is kept as it
// stands, so "100%" stays "100%".
std::string percentDecoded(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') out += ' ';
        else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))
                 && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else out += text[i];
    }
    return out;
}

// The query of a request target in the order sent: each name and value decoded, and the value as sent.
ojson queryOf(const std::string &target)
{
    ojson list = ojson::array();
    const auto mark = target.find('?');
    if (mark == std::string::npos) return list;
    size_t pos = mark + 1;
    // pos passes the end after the last pair, which stops the loop. Empty pairs, as in "a=1&&b=2",
    // are skipped.
    while (pos <= target.size()) {
        auto end = target.find('&', pos);
        if (end == std::string::npos) end = target.size();
        const std::string pair = target.substr(pos, end - pos);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            const std::string raw = eq == std::string::npos ? "" : pair.substr(eq + 1);
            // Without "=", eq is npos and the whole pair becomes the name: "a=x+y&b" gives a with
            // value "x y" and raw "x+y", then b with an empty value.
            list.push_back({{"name", percentDecoded(pair.substr(0, eq))}, {"value", percentDecoded(raw)}, {"raw", raw}});
        }
        pos = end + 1;
    }
    return list;
}

bool isText(const std::string &contentType)
{
    return contentType.rfind("application/json", 0) == 0 || contentType.rfind("text/", 0) == 0;
}

} // namespace

// Multipart requests are listed as parts with size and hash; others also keep the body as text.
// bodyBase64 is written for both.
int RequestLog::record(const std::string &service, const httplib::Request &request, const std::string &rawHeaders)
{
    ojson entry;
    entry["service"] = service;
    entry["method"] = request.method;
    entry["target"] = request.target;      // as sent, query included, not decoded
    entry["path"] = request.path;
    entry["query"] = queryOf(request.target);
    ojson headers = ojson::array();
    size_t pos = 0;
    while (pos < rawHeaders.size()) {
        auto end = rawHeaders.find("\r\n", pos);
        if (end == std::string::npos) end = rawHeaders.size();
        const std::string line = rawHeaders.substr(pos, end - pos);
        pos = end + 2;
        const auto colon = line.find(':');
        std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
        // For a blank value both searches find nothing: the first erase empties it and the second
        // has nothing left to remove.
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t") + 1);
        headers.push_back(ojson::array({line.substr(0, colon), value}));
    }
    // Runs only without raw headers; otherwise it loops over an empty set.
    for (const auto &[name, value] : rawHeaders.empty() ? request.headers : httplib::Headers{}) {
        // httplib adds these itself; they did not come from the client
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
        headers.push_back(ojson::array({name, value}));
    }
    entry["headers"] = headers;
    entry["bodySize"] = request.body.size();
    entry["bodyBase64"] = base64(request.body);
    ojson parts = ojson::array();
    if (request.is_multipart_form_data()) {
        for (const auto &[name, part] : request.files)
            parts.push_back({{"name", part.name}, {"filename", part.filename}, {"contentType", part.content_type},
                             {"size", part.content.size()}, {"sha256", sha256Hex(part.content)}});
    } else {
        entry["body"] = request.body;
    }
    entry["parts"] = parts;
    std::lock_guard lock(m_mutex);
    // Numbered under the same lock as the append, so the list stays in sequence order.
    const int seq = m_next++;
    entry["seq"] = seq;
    m_entries.push_back(std::move(entry));
    return seq;
}

void RequestLog::attachReply(int seq, int status, const std::string &contentType, const std::string &body)
{
    ojson reply{{"status", status}, {"contentType", contentType}, {"bodySize", body.size()}};
    if (isText(contentType)) reply["body"] = body;
    std::lock_guard lock(m_mutex);
    // Searched from the back, as the wanted entry is usually recent. If clear() ran in between,
    // nothing matches and the reply is dropped.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if ((*it)["seq"] == seq) {
            (*it)["reply"] = std::move(reply);
            return;
        }
}

ojson RequestLog::entries() const
{
    std::lock_guard lock(m_mutex);
    return ojson(m_entries);
}

void RequestLog::clear()
{
    std::lock_guard lock(m_mutex);
    // m_next keeps counting, so a late attachReply cannot land on a newer entry that reused its
    // number.
    m_entries.clear();
}

} // namespace sandbox
