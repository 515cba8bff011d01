#include "apis/reply_console.h"

#include "context/module_context.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "apis/models/bounded_json.h"
#include "helpers/console.h"
#include "apis/models/json_fields.h"

#include <array>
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

// Hides in place what the console may not show of a value found under `key`. The tree is at most
// maxNestingDepth deep, so the recursion is bounded.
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
    wire::ParseOutcome outcome;
    ojson value = wire::parseBounded<ojson>(body.constBegin(), body.constEnd(), &outcome);
    if (outcome != wire::ParseOutcome::ok) return QStringLiteral("<%1 bytes, not JSON>").arg(body.size());
    redact(value, false, secrets);
    return QString::fromUtf8(wire::dump(value));
}

} // namespace

void printReply(ModuleContext &context, const QString &prefix, const QByteArray &body)
{
    console(prefix + printable(currentSecrets(context), body));
}

void printReplyText(ModuleContext &context, const QString &prefix, const QString &text)
{
    console(prefix + withoutSecrets(text, currentSecrets(context)));
}

} // namespace ekyc
