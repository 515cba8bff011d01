#pragma once
// What a screen reader tells about the window, on request: the demo in a window reads one
// command per line on its standard input and answers on its standard output, so that a program
// driving the window with real input can see what is on it.
//   "names"   every visible accessible element, one a line:
//             ELEMENT <depth>\t<role>\t<x>,<y>,<width>,<height>\t<states>\t<name>
//             (place on the screen in pixels; states: focused, disabled, checked, offscreen)
//   "layout"  the text-layout walk's findings on the window, one a line: LAYOUT <finding>
//   "shot P"  a picture of the window, written to the file P
// Each answer ends with the line "END".
#include <QObject>

class QQuickWindow;
class QSocketNotifier;

class ScreenReaderPipe : public QObject {
public:
    explicit ScreenReaderPipe(QQuickWindow &window);

private:
    void readCommands();
    void answer(const QByteArray &command);

    QQuickWindow &m_window;
    QSocketNotifier *m_input;
    QByteArray m_pending;
};
