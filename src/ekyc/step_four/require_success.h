#pragma once
#include <QString>
#include <stdexcept>
#include <string>

namespace ekyc {

// The status of a reply that did what was asked.
inline const QString kSuccessStatus = QStringLiteral("SUCCESS");

// A reply that did not say SUCCESS: the client has shown its message; the load stops there
// rather than offering a form built from an empty record.
inline void requireSuccess(const QString &status, const char *what)
{
    if (status != kSuccessStatus) throw std::runtime_error(std::string(what) + " answered status " + status.toStdString());
}

} // namespace ekyc
