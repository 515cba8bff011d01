#pragma once
#include <QString>

namespace ekyc {

// The module's diagnostic lines. They go through Qt's message handler (category "ekyc"),
// so a host or a test can capture them; callers never pass secrets here.
void console(const QString &line);

} // namespace ekyc
