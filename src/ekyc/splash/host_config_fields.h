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

// A text value; unset when missing or null. Throws (invalid) for another JSON type, a NUL, a
// control character in a value the service clients send as a header value, or a partner address
// ("znt_url") that checkPartnerAddress refuses.
std::optional<QString> text(const nlohmann::ordered_json &config, const char *key);

// Throws (invalid) unless the address is an https:// address with a host and no control character:
// the partner's tokens and the ID photos never travel in clear.
void checkPartnerAddress(const QString &address);

} // namespace ekyc::hostconfig
