#pragma once
#include <optional>
#include <string>

namespace sandbox {

// Replies no HTTP library would write, for the faults that break the framing itself. The service
// cannot write them (its HTTP library frames every reply), so it answers a framing fault with a
// marker reply (status markerStatus, the kind as its body) and the TLS front, which relays the
// bytes, puts the hostile reply on the wire in its place.
namespace framing {

constexpr int markerStatus = 599;
constexpr const char *markerStatusLine = "HTTP/1.1 599 ";

// The kinds: "negative-chunk", "overflowing-chunk", "non-hex-chunk", "longer-than-declared",
// "endless-headers", "oversized" (declares 64 MiB), "oversized-stream" (no length, 40 MiB),
// "never-closes" (a whole reply of `body`, the connection then held open).
bool known(const std::string &kind);

struct Hostile {
    std::string bytes;        // written as they are
    bool holdOpen = true;     // after them, the connection stays open (until the client goes)
    std::size_t repeatBytes = 0;   // then this many more bytes of `repeat`, written as they go
    std::string repeat;
};

Hostile reply(const std::string &kind, const std::string &body);

} // namespace framing
} // namespace sandbox
