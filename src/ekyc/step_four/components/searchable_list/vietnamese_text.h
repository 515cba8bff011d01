#pragma once
#include <QString>

namespace ekyc {

// Every Vietnamese letter with diacritics becomes its base Latin letter, keeping its case
// ("Đà Nẵng" -> "Da Nang"); every other character is kept as it is. Decomposed input is
// composed first, so "a" + U+0301 folds like "á".
QString foldVietnamese(const QString &text);

// The text as the searchable list compares it: composed (NFC), so that a keyboard sending
// decomposed accents finds the precomposed names of the catalogue, then in lower case. The
// text is not folded: a query with accents matches names as written.
QString searchKey(const QString &text);

} // namespace ekyc
