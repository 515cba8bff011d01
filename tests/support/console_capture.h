#pragma once
#include <QStringList>
#include <QtGlobal>

namespace ekyc::test {

// Captures every message the process prints (the module's console lines and Qt's own) while it
// lives, and passes nothing on.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    QStringList lines;        // every line, each message split at newlines
    bool containsLine(const QString &line) const { return lines.contains(line); }
    bool mentions(const QString &text) const;   // text appears anywhere
private:
    QtMessageHandler m_previous;
};

} // namespace ekyc::test
