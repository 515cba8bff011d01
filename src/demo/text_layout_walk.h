#pragma once
// What a customer who reads with larger text would find wrong on a screen: a text cut off (elided
// or over its line limit), a text painted beyond its own box, a text cut off by a clipping parent,
// a text a scroll view cannot bring into sight or that lies outside the window with nothing to
// scroll, and two texts painted over each other.
#include <QStringList>

class QQuickItem;

// One line per finding: what is wrong, the text's type, objectName, text and place on the screen.
QStringList textLayoutFindings(QQuickItem *root);
