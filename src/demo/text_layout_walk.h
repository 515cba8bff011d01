#pragma once
// What a customer who reads with larger text would find wrong on a screen: a text cut off (elided
// or over its line limit), a text painted beyond its own box, a text cut off by a clipping parent,
// a text a scroll view cannot bring into sight or that lies outside the window with nothing to
// scroll, two texts painted over each other, a text running under a control it is not part of
// (a fee under the button beside it), and a text set to shrink to fit below the size of body
// text.
#include <QStringList>

class QQuickItem;

// One line per finding: what is wrong, the text's type, objectName, text and place on the screen.
// `readablePixels`: the body text's size; a text that shrinks to fit may not go below it (0: not
// checked).
QStringList textLayoutFindings(QQuickItem *root, int readablePixels = 0);
