#include "apis/reply_console.h"

#include "context/module_context.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "apis/models/bounded_json.h"
#include "helpers/console.h"
#include "apis/models/json_fields.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace ekyc {
namespace {

const QString kHidden = QStringLiteral("<hidden>");

// The keys whose values say how a call went, and never who the customer is.
constexpr std::array<std::string_view, 8> kShownKeys = {"status", "code", "message", "failStatus",
                                                        "statusCode", "errorType", "errorCode", "lastStep"};

bool isShown(const std::string &key)
{
    for (std::string_view shown : kShownKeys)
        if (key == shown) return true;
    return false;
}

QStringList currentSecrets(ModuleContext &context)
{
    const auto &config = context.config();
    QStringList secrets{context.session().getJWT(), config.zntTokenKey().value_or(QString()),
                        config.zntXCsrfToken().value_or(QString())};
    secrets.removeAll(QString());
    return secrets;
}

QString withoutSecrets(QString text, const QStringList &secrets)
{
    for (const QString &secret : secrets) text.replace(secret, kHidden);
    return text;
}

// The texts redact() hides, so that a message quoting one (the phone an OTP went to, say) hides it
// too; shorter ones could match ordinary words. The tree is at most maxNestingDepth deep, so the
// recursion is bounded.
void collectHidden(const ojson &node, bool shownKey, QStringList &hidden)
{
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) collectHidden(*it, isShown(it.key()), hidden);
    } else if (node.is_array()) {
        for (const auto &item : node) collectHidden(item, shownKey, hidden);
    } else if (node.is_string() && !shownKey) {
        const QString text = QString::fromStdString(node.get_ref<const std::string &>());
        if (text.size() >= 4) hidden << text;
    }
}

// The tokens and the texts hidden elsewhere in the body, longest first (one may contain another).
QStringList hiddenIn(const ojson &body, QStringList secrets)
{
    collectHidden(body, false, secrets);
    std::sort(secrets.begin(), secrets.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return secrets;
}

std::optional<ojson> parsed(const QByteArray &body)
{
    wire::ParseOutcome outcome;
    ojson value = wire::parseBounded<ojson>(body.constBegin(), body.constEnd(), &outcome);
    if (outcome != wire::ParseOutcome::ok) return std::nullopt;
    return value;
}

// Hides in place what the console may not show of a value found under a key (shownKey: one of
// kShownKeys). The tree is at most maxNestingDepth deep, so the recursion is bounded.
void redact(ojson &node, bool shownKey, const QStringList &secrets)
{
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) redact(*it, isShown(it.key()), secrets);
    } else if (node.is_array()) {
        for (auto &item : node) redact(item, shownKey, secrets);
    } else if (node.is_boolean() || node.is_null()) {
        // true/false and null name no one
    } else if (!shownKey) {
        node = wire::utf8(kHidden);
    } else if (node.is_string()) {
        // a message may still quote a token (after JSON escapes are undone, so an escaped one is found)
        node = wire::utf8(withoutSecrets(QString::fromStdString(node.get_ref<const std::string &>()), secrets));
    }
}

QString printable(const QStringList &secrets, const QByteArray &body)
{
    if (body.isEmpty()) return QString();
    std::optional<ojson> value = parsed(body);
    if (!value) return QStringLiteral("<%1 bytes, not JSON>").arg(body.size());
    redact(*value, false, hiddenIn(*value, secrets));
    return QString::fromUtf8(wire::dump(*value));
}

} // namespace

void printReply(ModuleContext &context, const QString &prefix, const QByteArray &body)
{
    console(prefix + printable(currentSecrets(context), body));
}

void printReplyText(ModuleContext &context, const QString &prefix, const QString &text, const QByteArray &body)
{
    const std::optional<ojson> value = parsed(body);
    const QStringList secrets = currentSecrets(context);
    console(prefix + withoutSecrets(text, value ? hiddenIn(*value, secrets) : secrets));
}

} // namespace ekyc
