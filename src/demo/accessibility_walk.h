#pragma once
// What a screen reader would meet on the screen: every control a customer can use must carry an
// accessible name (its own, or its control's), unless it is marked as ignored (a background that
// only takes taps to hide the keyboard, say).
#include <QSet>
#include <QString>
#include <QStringList>

class QObject;
class QQuickItem;

// Turns on the accessibility the platform would turn on for a screen reader, so that the
// controls fill in their own names and roles.
void enableAccessibility();

// One line per control without a name: its type, objectName and place on the screen.
QStringList unnamedControls(QQuickItem *root);

// One line per message a screen reader would not announce: a visible toast text, or a text in
// one of the error colours, whose accessible role is not an alert. A text hidden from the reader
// (Accessible.ignored, its meaning carried by a named item around it) is not a message.
QStringList unannouncedMessages(QQuickItem *root);

// One line per visible accessible name (a text's own text when it has none) that has a letter
// and is not one of `texts`: a name in another language than the screen's.
QStringList namesOutside(QQuickItem *root, const QSet<QString> &texts);

// Whether a customer can use the item (a tap area, a field; not a scroll view) and a screen
// reader is not told to pass it by.
bool isUsableControl(const QQuickItem *item);

// An item's type, objectName, text and place on the screen, for a finding.
QString describeItem(const QQuickItem *item);

// The Theme singleton the screens under `root` use (throws when there is none).
const QObject &runningTheme(const QQuickItem *root);
