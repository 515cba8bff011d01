#pragma once
#include <QString>

// Renders every shared component in its main states offscreen and writes one PNG per state into
// `outputDir` (created when missing). Needs a QGuiApplication; registers the module's fonts. It
// sets the host configuration for its shots (theme colour, partner logo) and clears it at the end,
// so run it on its own, not beside a running module.
// Returns 0 when every picture was written without a QML warning, 1 otherwise.
int runGallery(const QString &outputDir);
