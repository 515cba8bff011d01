#pragma once
#include <QByteArray>
#include <QString>

namespace ekyc {

// Whether a value may go into an HTTP header as it is. Control characters (CR, LF, NUL, tab,
// DEL, ...) could end the header early and add lines of the sender's choosing (another header,
// a forged "Authorization"), so such a value is refused, never cleaned: the request does not leave.
bool isSafeHeaderValue(const QByteArray &value);
inline bool isSafeHeaderValue(const QString &value) { return isSafeHeaderValue(value.toUtf8()); }

// The error for a refused header, naming the header but never its value (it may be a secret).
QString unsafeHeaderError(const QByteArray &name);

} // namespace ekyc
