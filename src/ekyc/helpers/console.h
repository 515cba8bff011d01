#pragma once
#include <QString>

namespace ekyc {

// The module's diagnostic lines. They go through Qt's message handler (category "ekyc"),
// so a host or a test can capture them; callers never pass secrets here. A line longer than 32 KiB
// is cut. Texts from outside go through consoleText / consoleAddress (helpers/outside_text.h).
void console(const QString &line);

} // namespace ekyc
