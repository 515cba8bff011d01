#include "helpers/console.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(ekycConsole, "ekyc", QtInfoMsg)

namespace ekyc {

void console(const QString &line)
{
    qCInfo(ekycConsole).noquote() << line;
}

} // namespace ekyc
