/*
 * Lets another program look into the running window by writing commands to standard input and
 * reading answers from standard output. A socket notifier reports incoming bytes, readCommands
 * gathers them into lines, and answer replies to each line in turn with its findings and a closing
 * END. The names come from Qt's accessibility tree, the layout findings from the item tree.
 */
#include "screen_reader_pipe.h"

#include "accessibility_walk.h"
#include "text_layout_walk.h"

#include <QAccessible>
#include <QFont>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

namespace {

// (Qt Quick does not set the disabled state of an item that is not enabled; the item says it)
QString statesOf(QAccessibleInterface *element)
{
    const QAccessible::State state = element->state();
    // Null for an element that is not a Qt Quick item, such as the window itself; then only the
    // reported state counts.
    const auto *item = qobject_cast<const QQuickItem *>(element->object());
    QStringList states;
    if (state.focused) states << QStringLiteral("focused");
    if (state.disabled || (item && !item->isEnabled())) states << QStringLiteral("disabled");
    if (state.checked) states << QStringLiteral("checked");
    if (state.offscreen) states << QStringLiteral("offscreen");
    return states.join(QLatin1Char(','));
}

// One line per visible element under `element`, depth first, as a reader walks it.
void describe(QAccessibleInterface *element, int depth, QByteArray &out)
{
    // An invisible element hides its whole subtree, while one that is merely off screen is listed
    // and marked so.
    if (!element || !element->isValid() || element->state().invisible) return;
    const QRect place = element->rect();
    // simplified() turns tabs and line breaks into single spaces; otherwise a name could split the
    // tab-separated line.
    const QString name = element->text(QAccessible::Name).simplified();
    // States and name go in through one arg() call, so a "%8" inside a state or name is not taken
    // for a placeholder. The rectangle is in screen coordinates.
    const QString line = QStringLiteral("ELEMENT %1\t%2\t%3,%4,%5,%6\t%7\t%8\n")
                             .arg(depth)
                             .arg(QString::fromLatin1(QAccessible::staticMetaObject.enumerator(
                                      QAccessible::staticMetaObject.indexOfEnumerator("Role")).valueToKey(element->role())))
                             .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())
                             .arg(statesOf(element), name);
    out += line.toUtf8();
    for (int i = 0; i < element->childCount(); ++i) describe(element->child(i), depth + 1, out);
}

} // namespace

ScreenReaderPipe::ScreenReaderPipe(QQuickWindow &window)
    : QObject(&window), m_window(window), m_input(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
{
    enableAccessibility();
    connect(m_input, &QSocketNotifier::activated, this, &ScreenReaderPipe::readCommands);
}

void ScreenReaderPipe::readCommands()
{
    char buffer[256];
    // Reads the descriptor directly: a buffered stdio read could hold back bytes the notifier then
    // never reports.
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
        // A closed input stays readable, so an enabled notifier would fire without end.
        m_input->setEnabled(false);   // the driver went away: the window stays as a person left it
        return;
    }
    m_pending.append(buffer, got);
    // One read may bring several commands or part of one: "names\nlay" answers names and keeps
    // "lay" until the rest arrives.
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        const QByteArray command = m_pending.left(end).trimmed();
        m_pending.remove(0, end + 1);
        answer(command);
    }
}

void ScreenReaderPipe::answer(const QByteArray &command)
{
    QByteArray out;
    if (command == "names") {
        describe(QAccessible::queryAccessibleInterface(&m_window), 0, out);
    } else if (command == "layout") {
        QQuickItem *root = m_window.contentItem();
        const int body = runningTheme(root).property("fontBody").value<QFont>().pixelSize();
        for (const QString &finding : textLayoutFindings(root, body)) out += "LAYOUT " + finding.toUtf8() + '\n';
    } else if (command.startsWith("shot ")) {
        // Everything after the five characters of "shot " is the path, so it may contain spaces.
        // Success adds no line before END.
        const QString path = QString::fromUtf8(command.mid(5));
        if (!m_window.grabWindow().save(path)) out += "ERROR cannot write " + path.toUtf8() + '\n';
    } else {
        out += "ERROR unknown command " + command + '\n';
    }
    out += "END\n";
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    // Into a pipe, stdout is buffered in blocks; without the flush the driver would wait for an
    // END still held here.
    std::fflush(stdout);
}
