#pragma once
#include <cstddef>
#include <string>

namespace sandbox {

// The TLS front's view of a client's byte stream, request by request: each request head gets
// the raw-header header (the head's header lines exactly as they arrived, base64) and the secret
// header; client lines that name either header are dropped. Bodies (Content-Length) pass
// unchanged; a chunked body switches to plain pass-through for the rest of the connection.
class RequestRewriter {
public:
    static constexpr const char *rawHeadersName = "X-Sandbox-Raw-Headers";
    static constexpr const char *secretName = "X-Sandbox-Front";

    explicit RequestRewriter(std::string secret) : m_secret(std::move(secret)) {}

    // The bytes to send on for the next bytes received.
    std::string feed(const char *data, std::size_t size);

private:
    std::string rewriteHead(const std::string &head);

    std::string m_secret, m_buffer;
    std::size_t m_bodyLeft = 0;
    bool m_passThrough = false;
};

} // namespace sandbox
