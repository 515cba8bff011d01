#include "apis/reply_console.h"

#include "context/module_context.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "apis/models/bounded_json.h"
#include "helpers/console.h"
#include "apis/models/json_fields.h"

namespace ekyc {
namespace {

const QString kHidden = QStringLiteral("<hidden>");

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

// Hides "jwt" values and secrets inside texts (after JSON escapes are undone, so an escaped token
// is found too). The tree is at most maxNestingDepth deep, so the recursion is bounded. Answers
// whether anything was hidden.
bool hideInTree(ojson &node, const QStringList &secrets)
{
    bool hidden = false;
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "jwt" && it->is_string() && !it->get_ref<const std::string &>().empty()) {
                *it = wire::utf8(kHidden);
                hidden = true;
            } else {
                hidden = hideInTree(*it, secrets) || hidden;
            }
        }
    } else if (node.is_array()) {
        for (auto &item : node) hidden = hideInTree(item, secrets) || hidden;
    } else if (node.is_string()) {
        const QString text = QString::fromStdString(node.get_ref<const std::string &>());
        const QString shown = withoutSecrets(text, secrets);
        if (shown != text) {
            node = wire::utf8(shown);
            hidden = true;
        }
    }
    return hidden;
}

QString printable(const QStringList &secrets, const QByteArray &body)
{
    wire::ParseOutcome outcome;
    ojson value = wire::parseBounded<ojson>(body.constBegin(), body.constEnd(), &outcome);
    if (outcome == wire::ParseOutcome::ok) {
        // printed as it came unless something had to be hidden
        if (hideInTree(value, secrets)) return QString::fromUtf8(wire::dump(value));
        return withoutSecrets(QString::fromUtf8(body), secrets);
    }
    // not JSON, or nested too deeply to be read safely: a token in it cannot be told apart
    if (body.contains("jwt")) return QStringLiteral("<reply hidden: it may hold the session token>");
    return withoutSecrets(QString::fromUtf8(body), secrets);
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
