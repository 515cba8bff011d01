#pragma once
#include <QStringList>

namespace ekyc {

// Closes the module's view: on a phone, the system dismisses the screen the host gave the module.
// The desktop implementation hides the module's window; tests install a recording one.
class ViewCloser {
public:
    virtual ~ViewCloser() = default;
    virtual void closeView() = 0;

    static ViewCloser &current();
    // Installs an implementation for the whole module (nullptr restores the desktop one). Not owned.
    static void install(ViewCloser *closer);
};

// Hides the application's top-level windows, as the system would dismiss the module's view.
class DesktopViewCloser : public ViewCloser {
public:
    void closeView() override;
};

// Counts the requests, for tests.
class RecordingViewCloser : public ViewCloser {
public:
    RecordingViewCloser() { install(this); }
    ~RecordingViewCloser() override { install(nullptr); }
    void closeView() override { ++closed; }
    int closed = 0;
};

} // namespace ekyc
