/*
 * Builds raw HTTP replies that are framed wrongly, are far too large or are left open, for other
 * code to write to the connection. known looks a name up in kKinds. reply compares the names again
 * and treats one it does not match as never-closes, so a new kind needs both a table entry and a
 * branch.
 */
#include "hostile_framing.h"

#include <array>

namespace sandbox::framing {
namespace {

const std::array<const char *, 8> kKinds = {"negative-chunk", "overflowing-chunk", "non-hex-chunk", "longer-than-declared",
                                           "endless-headers", "oversized", "oversized-stream", "never-closes"};

const std::string kChunkedHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";

} // namespace

bool known(const std::string &kind)
{
    for (const char *k : kKinds)
        if (kind == k) return true;
    return false;
}

Hostile reply(const std::string &kind, const std::string &body)
{
    Hostile out;
    if (kind == "negative-chunk") out.bytes = kChunkedHead + "-6\r\n" + body + "\r\n0\r\n\r\n";
    else if (kind == "overflowing-chunk") out.bytes = kChunkedHead + "FFFFFFFFFFFFFFFFFFFFFFFF\r\n" + body + "\r\n";
    else if (kind == "non-hex-chunk") out.bytes = kChunkedHead + "zz\r\n" + body + "\r\n0\r\n\r\n";
    else if (kind == "longer-than-declared") {
        out.bytes = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}" + body;
    } else if (kind == "endless-headers") {
        out.bytes = "HTTP/1.1 200 OK\r\n";
        out.repeat = "X-Filler: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n";
        // 8 MiB of filler headers; neither bytes nor repeat holds the blank line that would end
        // the head.
        out.repeatBytes = 8u << 20;
    } else if (kind == "oversized") {
        // No repeat is set, so the declared 67108864 bytes do not follow, and the connection stays
        // open.
        out.bytes = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 67108864\r\n\r\n{\"status\":\"SUCCESS\",\"x\":\"";
    } else if (kind == "oversized-stream") {
        out.bytes = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n{\"status\":\"SUCCESS\",\"x\":\"";
        out.repeat = std::string(64 * 1024, 'x');
        out.repeatBytes = 40u << 20;
        // Without a Content-Length only the close ends the body, so this reply must not be held
        // open.
        out.holdOpen = false;
    } else {   // never-closes
        out.bytes = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size())
                    + "\r\n\r\n" + body;
    }
    return out;
}

} // namespace sandbox::framing
