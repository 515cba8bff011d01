#include "splash/host_config_fields.h"

#include <algorithm>

#include "apis/header_value.h"
#include "apis/models/json_fields.h"
#include "platform/host_channels.h"
#include "helpers/outside_text.h"
#include <QUrl>

namespace ekyc::hostconfig {
namespace {

const char *const kSecretKeys[] = {"znt_token_key", "znt_xcsrf_token"};
// Keys whose values the service clients send as header values.
const char *const kHeaderKeys[] = {"partner_code", "campaign_id", "device_type", "znt_token_key", "znt_xcsrf_token"};
// Values that are addresses: printed without their user-info.
const char *const kAddressKeys[] = {"znt_url", "logo"};

} // namespace

void invalid(const QString &why)
{
    throw HostChannelError(QStringLiteral("INVALID_CONFIG"), why);
}

QString redacted(const ojson &config)
{
    ojson shown = config;
    for (auto it = shown.begin(); it != shown.end(); ++it)
        if (it->is_string()) *it = boundedText(QString::fromStdString(it->get<std::string>())).toStdString();
    for (const char *key : kAddressKeys)
        if (shown.contains(key) && shown[key].is_string())
            shown[key] = consoleAddress(QString::fromStdString(shown[key].get<std::string>())).toStdString();
    for (const char *key : kSecretKeys)
        if (shown.contains(key)) shown[key] = "<hidden>";
    return QString::fromStdString(shown.dump(-1, ' ', false, ojson::error_handler_t::replace));
}

// A NUL would cut every console line the value is printed in, and a control character in a
// header value would add header lines of its own: both are refused.
std::optional<QString> text(const ojson &config, const char *key)
{
    const auto it = config.find(key);
    if (it == config.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) invalid(QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
    const QString value = QString::fromStdString(it->get<std::string>());
    if (value.contains(QChar(0))) invalid(QStringLiteral("\"%1\" holds a NUL character").arg(QLatin1String(key)));
    const bool headerBound = std::any_of(std::begin(kHeaderKeys), std::end(kHeaderKeys),
                                         [key](const char *name) { return qstrcmp(name, key) == 0; });
    if (headerBound && !isSafeHeaderValue(value))
        invalid(QStringLiteral("\"%1\" holds a control character, which a header value cannot carry").arg(QLatin1String(key)));
    if (qstrcmp(key, "znt_url") == 0 && !value.isEmpty()) checkPartnerAddress(value);
    return value;
}

void checkPartnerAddress(const QString &address)
{
    // a line break would also forge console lines where the address is printed
    if (!isSafeHeaderValue(address))
        invalid(QStringLiteral("\"znt_url\" holds a control character, which an address cannot carry"));
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        invalid(QStringLiteral("\"znt_url\" must be an https:// address: the partner's tokens and the ID photos "
                               "are never sent in clear"));
}

} // namespace ekyc::hostconfig
