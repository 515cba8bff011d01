#pragma once
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace ekyc::hostconfig {

// Reading a configuration object the host sends (on "config", and the partner's on
// "init_channel"): the same checks and the same console form for both.

// Throws HostChannelError("INVALID_CONFIG", why).
[[noreturn]] void invalid(const QString &why);

// The object as printed: the partner tokens' values never reach the console.
QString redacted(const nlohmann::ordered_json &config);

// A text value; unset when missing or null. Throws (invalid) for another JSON type, a NUL, or a
// control character in a value the service clients send as a header value.
std::optional<QString> text(const nlohmann::ordered_json &config, const char *key);

} // namespace ekyc::hostconfig
