#pragma once
#include <QStringList>

namespace ekyc {

// Registers the fonts bundled under qrc:/assets/fonts/ with the application's font database, so
// that the family names the screens use ("svn_gilroy", "svn_gilroy_medium", "svn_gilroy_semibold",
// "svn_gilroy_bold", "roboto_medium", "sf_pro_medium") resolve to the bundled faces, which cover
// the whole Vietnamese alphabet, on any machine. Needs a QGuiApplication. Safe to call again: the
// fonts are added once per application. Returns the registered family names.
QStringList registerFonts();

} // namespace ekyc
