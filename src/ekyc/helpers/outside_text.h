#pragma once
#include <QString>

namespace ekyc {

// Texts that come from outside the module (the host's configuration, the services' replies) as
// the screens and the console show them. Such a text may be of any length and hold anything, so
// what is shown of it is bounded: laying out or printing a megabyte would stall the UI thread.

// The most characters a screen shows of one outside text (a route name, a message, a title).
constexpr qsizetype maxShownChars = 1000;

// The text itself when it is not longer than maxChars, else its first maxChars characters and "…".
QString boundedText(const QString &text, qsizetype maxChars = maxShownChars);

// The text on one console line: control characters (line breaks included) written as escapes
// ("\n", "\u0007"), so that a value cannot forge lines of its own; bounded as above.
QString consoleText(const QString &text, qsizetype maxChars = maxShownChars);

// An address for the console: without its user-info (a name and password before "@"), as
// consoleText. Not an address at all: shown as consoleText.
QString consoleAddress(const QString &address);

} // namespace ekyc
