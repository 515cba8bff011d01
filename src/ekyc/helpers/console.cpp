#include "helpers/console.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(ekycConsole, "ekyc", QtInfoMsg)

namespace ekyc {

void console(const QString &line)
{
    // the last bound on whatever reaches the log: a line (a reply's shape, a list of thousands) is
    // cut, never printed by the megabyte
    constexpr qsizetype maxLine = 32 * 1024;
    if (line.size() <= maxLine) qCInfo(ekycConsole).noquote() << line;
    else qCInfo(ekycConsole).noquote() << line.left(maxLine) << QStringLiteral("… (%1 more characters not shown)").arg(line.size() - maxLine);
}

} // namespace ekyc
