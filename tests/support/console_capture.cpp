/*
 * Collects Qt log messages as lines through one process-wide handler, from construction until
 * destruction puts the earlier handler back.
 */
#include "console_capture.h"

namespace ekyc::test {
namespace {

ConsoleCapture *g_capture = nullptr;

void handler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    // A message "a\nb" adds two entries; an empty message adds one empty entry.
    if (g_capture) g_capture->lines << message.split(QLatin1Char('\n'));
}

} // namespace

ConsoleCapture::ConsoleCapture()
{
    g_capture = this;
    m_previous = qInstallMessageHandler(handler);
}

ConsoleCapture::~ConsoleCapture()
{
    qInstallMessageHandler(m_previous);
    g_capture = nullptr;
}

bool ConsoleCapture::mentions(const QString &text) const
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.contains(text); });
}

} // namespace ekyc::test
