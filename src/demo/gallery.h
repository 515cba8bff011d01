#pragma once
#include <QString>

namespace ekyc_demo {

// Renders every shared component in its main states offscreen and writes one PNG per state into
// `outputDir` (created when missing). Needs a QGuiApplication; registers the module's fonts.
// Returns 0 when every picture was written, 1 otherwise.
int runGallery(const QString &outputDir);

} // namespace ekyc_demo
