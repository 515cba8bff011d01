#pragma once
#include <QString>
#include <stdexcept>

namespace ekyc {

// Every failure the service client raises. Callers catch this one type and print what().
class ApiException : public std::runtime_error {
public:
    explicit ApiException(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// A reply body that is not the JSON the record expects (not an object, a key of the wrong type,
// a required key missing).
class DecodeError : public ApiException {
public:
    using ApiException::ApiException;
};

// The exchange itself failed: no connection, refused, TLS failure, reset.
class TransportError : public ApiException {
public:
    using ApiException::ApiException;
};

} // namespace ekyc
