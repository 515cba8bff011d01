/*
 * Remembers personal texts in folded form and replaces them, along with long digit runs and dates,
 * in the texts given to hidden(). Folding keeps the length, so a position found in the folded copy
 * is the same position in the original, from which the output is cut. The remembered list stays
 * sorted by length, longest first.
 */
#include "helpers/personal_texts.h"

#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace ekyc {
namespace {

const QString kHidden = QStringLiteral("<hidden>");

QChar baseLetter(QChar c)
{
    if (c == u'đ' || c == u'Đ') return u'd';
    // a precomposed letter decomposes one mark at a time ("ễ" to "ê" + tilde, "ê" to "e" + circumflex)
    while (c.decompositionTag() == QChar::Canonical) {
        const QString parts = c.decomposition();
        // The result must fit in one QChar; half of a surrogate pair would not be a letter, so c
        // is kept as it is.
        if (parts.isEmpty() || parts.at(0).isSurrogate()) break;
        c = parts.at(0);
    }
    return c.toLower();
}

// Marks [from, to) of each match of `folded` in `foldedText`.
void markMatches(const QString &foldedText, const QString &folded, QList<std::pair<qsizetype, qsizetype>> &ranges)
{
    // The search resumes after each match, so it needs a non-empty needle or it would never move
    // on. remember() ensures that by refusing texts shorter than minLength.
    for (qsizetype at = foldedText.indexOf(folded); at >= 0; at = foldedText.indexOf(folded, at + folded.size()))
        ranges.append({at, at + folded.size()});
}

} // namespace

QString PersonalTexts::folded(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) out[i] = baseLetter(text.at(i));
    return out;
}

void PersonalTexts::remember(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() < minLength) return;
    const QString key = folded(trimmed);
    if (m_folded.contains(key)) return;
    if (m_folded.size() >= maxKept) m_folded.removeLast();   // the shortest: the least likely to be a name
    // Finds the first entry that is not longer than the key, so inserting there keeps the order
    // that removeLast() above depends on.
    const auto at = std::lower_bound(m_folded.begin(), m_folded.end(), key,
                                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    m_folded.insert(at, key);
}

QString PersonalTexts::hidden(const QString &text) const
{
    static const QRegularExpression numbers(QStringLiteral("\\d{7,}|\\b\\d{1,2}[/.-]\\d{1,2}[/.-]\\d{4}\\b"));
    const QString foldedText = folded(text);
    QList<std::pair<qsizetype, qsizetype>> ranges;
    for (const QString &known : m_folded) markMatches(foldedText, known, ranges);
    for (auto it = numbers.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        ranges.append({match.capturedStart(), match.capturedEnd()});
    }
    if (ranges.isEmpty()) return text;
    std::sort(ranges.begin(), ranges.end());
    QString out;
    qsizetype at = 0;
    for (const auto &[from, to] : ranges) {
        // Overlapping ranges share one marker: for [0, 8) and [5, 12), the second adds no text and
        // only moves at to 12, where copying resumes.
        if (to <= at) continue;   // inside one already hidden
        if (from >= at) {
            out += QStringView(text).mid(at, from - at);
            out += kHidden;
        }
        at = to;
    }
    out += QStringView(text).mid(at);
    return out;
}

} // namespace ekyc
