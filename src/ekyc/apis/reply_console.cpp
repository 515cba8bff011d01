#include "apis/reply_console.h"

#include "context/module_context.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "apis/models/bounded_json.h"
#include "helpers/console.h"
#include "helpers/outside_text.h"
#include "helpers/personal_texts.h"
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

// A shown value (a message, say) as printed: bounded, without the tokens and texts hidden in the
// body, without the personal data the module has seen, and on one line.
QString shownText(const QString &text, const QStringList &secrets, const PersonalTexts &personal)
{
    // cut first (a message may be megabytes), with room for a token that stands across the cut
    qsizetype longest = 0;
    for (const QString &secret : secrets) longest = std::max(longest, secret.size());
    return consoleText(personal.hidden(withoutSecrets(boundedText(text, maxShownChars + longest), secrets)));
}

// The texts redact() hides, so that a message quoting one (the phone an OTP went to, say) hides it
// too; shorter ones could match ordinary words. The module remembers them as well, for the
// messages of later replies. The tree is at most maxNestingDepth deep, so the recursion is bounded.
void collectHidden(const ojson &node, bool shownKey, QStringList &hidden, PersonalTexts &personal)
{
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) collectHidden(*it, isShown(it.key()), hidden, personal);
    } else if (node.is_array()) {
        for (const auto &item : node) collectHidden(item, shownKey, hidden, personal);
    } else if (node.is_string() && !shownKey) {
        const QString text = QString::fromStdString(node.get_ref<const std::string &>());
        if (text.size() >= PersonalTexts::minLength) hidden << text;
        personal.remember(text);
    } else if (node.is_number_integer() && !shownKey) {
        personal.remember(QString::fromStdString(node.dump()));   // an ID or phone number sent as a number
    }
}

// The tokens and the texts hidden elsewhere in the body, longest first (one may contain another).
QStringList hiddenIn(const ojson &body, QStringList secrets, PersonalTexts &personal)
{
    collectHidden(body, false, secrets, personal);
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
void redact(ojson &node, bool shownKey, const QStringList &secrets, const PersonalTexts &personal)
{
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) redact(*it, isShown(it.key()), secrets, personal);
    } else if (node.is_array()) {
        for (auto &item : node) redact(item, shownKey, secrets, personal);
    } else if (node.is_boolean() || node.is_null()) {
        // true/false and null name no one
    } else if (!shownKey) {
        node = wire::utf8(kHidden);
    } else if (node.is_string()) {
        // a message may still quote a token or the customer's data (after JSON escapes are undone, so
        // an escaped one is found)
        node = wire::utf8(shownText(QString::fromStdString(node.get_ref<const std::string &>()), secrets, personal));
    }
}

QString printable(const QStringList &secrets, PersonalTexts &personal, const QByteArray &body)
{
    if (body.isEmpty()) return QString();
    std::optional<ojson> value = parsed(body);
    if (!value) return QStringLiteral("<%1 bytes, not JSON>").arg(body.size());
    redact(*value, false, hiddenIn(*value, secrets, personal), personal);
    return QString::fromUtf8(wire::dump(*value));
}

} // namespace

void printReply(ModuleContext &context, const QString &prefix, const QByteArray &body)
{
    console(prefix + printable(currentSecrets(context), context.session().personalTexts(), body));
}

void printReplyText(ModuleContext &context, const QString &prefix, const QString &text, const QByteArray &body)
{
    const std::optional<ojson> value = parsed(body);
    const QStringList secrets = currentSecrets(context);
    PersonalTexts &personal = context.session().personalTexts();
    console(prefix + shownText(text, value ? hiddenIn(*value, secrets, personal) : secrets, personal));
}

} // namespace ekyc
