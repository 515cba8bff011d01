/*
 * Rewrites a stream of HTTP requests as it arrives in pieces of any size. feed keeps unfinished
 * input in m_buffer and moves between three states: waiting for a whole head, copying a counted
 * body, and passing everything through. rewriteHead chooses the next state from the head it has
 * just read, so one object must serve one connection only, in order.
 */
#include "request_rewriter.h"

#include "request_log.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace sandbox {

std::string RequestRewriter::feed(const char *data, std::size_t size)
{
    std::string out;
    m_buffer.append(data, size);
    while (!m_buffer.empty()) {
        if (m_passThrough) {
            out += m_buffer;
            m_buffer.clear();
        } else if (m_bodyLeft > 0) {
            const std::size_t n = std::min<std::size_t>(m_bodyLeft, m_buffer.size());
            out.append(m_buffer, 0, n);
            m_buffer.erase(0, n);
            m_bodyLeft -= n;
        } else {
            const auto end = m_buffer.find("\r\n\r\n");
            // The head is not complete yet; its bytes wait for the next call.
            if (end == std::string::npos) break;
            // Keeps the last line's CRLF, so rewriteHead finds an end for every line.
            out += rewriteHead(m_buffer.substr(0, end + 2));
            m_buffer.erase(0, end + 4);
        }
    }
    return out;
}

std::string RequestRewriter::rewriteHead(const std::string &head)
{
    const auto firstLineEnd = head.find("\r\n");
    std::string out = head.substr(0, firstLineEnd + 2);
    std::string rawHeaders;
    std::size_t pos = firstLineEnd + 2;
    while (pos < head.size()) {
        const auto lineEnd = head.find("\r\n", pos);
        const std::string line = head.substr(pos, lineEnd - pos);
        pos = lineEnd + 2;
        const auto colon = line.find(':');
        std::string name = line.substr(0, colon), lower = name;
        for (auto &c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "x-sandbox-raw-headers" || lower == "x-sandbox-front") continue;   // never from outside
        std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        // Tells feed how many bytes to copy before it looks for the next head.
        if (lower == "content-length") m_bodyLeft = std::strtoull(value.c_str(), nullptr, 10);
        if (lower == "transfer-encoding") m_passThrough = true;
        rawHeaders += line + "\r\n";
        out += line + "\r\n";
    }
    // Dropped lines are absent from this copy too.
    out.append(rawHeadersName).append(": ").append(base64(rawHeaders)).append("\r\n");
    out.append(secretName).append(": ").append(m_secret).append("\r\n\r\n");
    return out;
}

} // namespace sandbox
