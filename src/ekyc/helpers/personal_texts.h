#pragma once
#include <QString>
#include <QStringList>

namespace ekyc {

// The personal data the module has seen pass through the service's bodies (names, ID numbers,
// phone numbers, birth dates, addresses, customer numbers), kept for the module's lifetime so that
// a text printed later (a service's "message") hides them wherever they stand: in any letter case,
// and with or without Vietnamese accents ("NGUYỄN VĂN AN" is also found as "Nguyen Van An").
// A message may also quote a number the module never saw: runs of seven digits or more and
// dd/mm/yyyy dates are hidden too.
class PersonalTexts {
public:
    static constexpr qsizetype minLength = 4;      // shorter texts could match ordinary words
    static constexpr qsizetype maxKept = 512;       // the oldest go first (lists of thousands pass by)

    void remember(const QString &text);
    // The text with every remembered one, every long digit run and every date as "<hidden>".
    QString hidden(const QString &text) const;

    // Lower case, accents and the stroke of "đ" taken off, one character for one.
    static QString folded(const QString &text);

private:
    QStringList m_folded;   // as folded(), longest first
};

} // namespace ekyc
