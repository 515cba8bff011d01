#pragma once

namespace ekyc {

// Prepares the web engine that shows the contract. Call it once, before the QGuiApplication is
// made (the engine shares the window's graphics contexts); later calls do nothing. Hosts reach it
// through ekyc_prepare_web_view() (ekyc_host.h). Running as root, the engine's
// process sandbox cannot start, so it is switched off unless the environment already decides.
void prepareWebView();

} // namespace ekyc
