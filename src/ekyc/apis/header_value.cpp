/*
 * Looks through a header value for ASCII control bytes and words the error for a refused one.
 */
#include "apis/header_value.h"

#include <algorithm>

namespace ekyc {

bool isSafeHeaderValue(const QByteArray &value)
{
    return std::none_of(value.begin(), value.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the 0x20 test
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

QString unsafeHeaderError(const QByteArray &name)
{
    return QStringLiteral("the request was not sent: the value of header \"%1\" holds a control character")
        .arg(QString::fromLatin1(name));
}

} // namespace ekyc
