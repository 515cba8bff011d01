#pragma once
#include <QString>

namespace ekyc_sdk {

// The package's diagnostic lines ("Interpreter not initialized", timings, …). They go through
// Qt's message handler under the category "ekyc", like the module's own lines, so a host or a
// test captures both in one place.
void console(const QString &line);

} // namespace ekyc_sdk
