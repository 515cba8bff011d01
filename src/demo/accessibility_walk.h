#pragma once
// What a screen reader would meet on the screen: every control a customer can use must carry an
// accessible name (its own, or its control's), unless it is marked as ignored (a background that
// only takes taps to hide the keyboard, say).
#include <QString>
#include <QStringList>

class QQuickItem;

// Turns on the accessibility the platform would turn on for a screen reader, so that the
// controls fill in their own names and roles.
void enableAccessibility();

// One line per control without a name: its type, objectName and place on the screen.
QStringList unnamedControls(QQuickItem *root);
