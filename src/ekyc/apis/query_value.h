#pragma once
#include <QString>
#include <QUrl>

namespace ekyc {

// A value put into a query, percent-encoded as one value: "&", "=", "#", "+" and blanks cannot
// add or change a parameter. Unreserved characters stay as they are.
inline QString queryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace ekyc
