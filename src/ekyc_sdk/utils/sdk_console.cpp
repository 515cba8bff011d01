/*
 * Writes diagnostic lines, without added quotes, to an info-level logging category.
 */
#include "sdk_console.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(ekycSdkConsole, "ekyc", QtInfoMsg)

namespace ekyc_sdk {

void console(const QString &line)
{
    qCInfo(ekycSdkConsole).noquote() << line;
}

} // namespace ekyc_sdk
