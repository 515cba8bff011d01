#include "step_four/components/searchable_list/vietnamese_text.h"

#include <array>

namespace ekyc {
namespace {

// Latin-1 Supplement up to the end of Latin Extended Additional: every precomposed Vietnamese
// letter lies in this range.
constexpr char16_t kFirst = 0x00C0;
constexpr char16_t kLast = 0x1EFF;

bool isVietnameseMark(QChar mark)
{
    switch (mark.unicode()) {
    case 0x0300:   // huyền
    case 0x0301:   // sắc
    case 0x0303:   // ngã
    case 0x0309:   // hỏi
    case 0x0323:   // nặng
    case 0x0302:   // circumflex: â, ê, ô
    case 0x0306:   // breve: ă
    case 0x031B:   // horn: ơ, ư
        return true;
    default:
        return false;
    }
}

bool isVietnameseVowel(QChar base)
{
    return QStringView(u"aeiouyAEIOUY").contains(base);
}

// The base letter of each precomposed letter of the range, or 0 to keep the letter. Worked out
// once from Unicode's own decompositions.
const std::array<char16_t, kLast - kFirst + 1> &foldTable()
{
    static const auto table = [] {
        std::array<char16_t, kLast - kFirst + 1> folded{};
        for (char16_t unit = kFirst; unit <= kLast; ++unit) {
            const QString parts = QString(QChar(unit)).normalized(QString::NormalizationForm_D);
            if (parts.size() < 2 || !isVietnameseVowel(parts.front())) continue;
            bool vietnamese = true;
            for (qsizetype i = 1; i < parts.size(); ++i) vietnamese = vietnamese && isVietnameseMark(parts.at(i));
            if (vietnamese) folded[unit - kFirst] = parts.front().unicode();
        }
        folded[0x0110 - kFirst] = u'D';   // Đ has no decomposition
        folded[0x0111 - kFirst] = u'd';   // đ
        return folded;
    }();
    return table;
}

} // namespace

QString foldVietnamese(const QString &text)
{
    QString out = text.normalized(QString::NormalizationForm_C);
    const auto &table = foldTable();
    for (QChar &c : out) {
        const char16_t unit = c.unicode();
        if (unit < kFirst || unit > kLast) continue;
        if (const char16_t base = table[unit - kFirst]) c = QChar(base);
    }
    return out;
}

QString searchKey(const QString &text) { return text.normalized(QString::NormalizationForm_C).toLower(); }

} // namespace ekyc
