/*
 * Makes outside texts fit to show: boundedText() cuts, consoleText() cuts and then escapes, and
 * consoleAddress() drops the user-info before handing over to consoleText().
 */
#include "helpers/outside_text.h"

#include <QUrl>

namespace ekyc {

QString boundedText(const QString &text, qsizetype maxChars)
{
    if (text.size() <= maxChars) return text;
    qsizetype cut = maxChars;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;   // never half a character
    return text.left(cut) + QChar(0x2026);
}

QString consoleText(const QString &text, qsizetype maxChars)
{
    // The cut comes before the escaping, so the loop's work is bounded too. The result can be
    // longer than maxChars, since one character may become two or six.
    const QString bounded = boundedText(text, maxChars);
    QString out;
    out.reserve(bounded.size());
    for (const QChar c : bounded) {
        if (c == u'\n') out += QLatin1String("\\n");
        else if (c == u'\r') out += QLatin1String("\\r");
        else if (c == u'\t') out += QLatin1String("\\t");
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else out += c;
    }
    return out;
}

QString consoleAddress(const QString &address)
{
    QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid() || url.userInfo().isEmpty()) {
        // an address Qt cannot read may still carry "name:password@": take it out by hand
        const qsizetype scheme = address.indexOf(QLatin1String("://"));
        // Valid addresses without user-info come this way too, so an "@" counts only when it
        // stands before the first slash after the scheme; one inside a path stays.
        const qsizetype at = address.indexOf(QLatin1Char('@'));
        const qsizetype slash = scheme < 0 ? -1 : address.indexOf(QLatin1Char('/'), scheme + 3);
        if (scheme >= 0 && at > scheme && (slash < 0 || at < slash))
            return consoleText(address.left(scheme + 3) + address.mid(at + 1));
        return consoleText(address);
    }
    url.setUserInfo(QString());
    return consoleText(url.toString());
}

} // namespace ekyc
