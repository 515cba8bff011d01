#pragma once
#include <QList>
#include <QPointer>
#include <QWindow>

namespace ekyc {

// Closes the module's view: on a phone, the system dismisses the screen the host gave the module.
// The desktop implementation hides the module's window; tests give the module a recording one.
class ViewCloser {
public:
    virtual ~ViewCloser() = default;
    virtual void closeView() = 0;
    // The module's start screen is shown again (the host started it anew after a close).
    virtual void reopenView() {}
};

// Hides the application's top-level windows, as the system would dismiss the module's view.
// A later start of the module shows them again.
class DesktopViewCloser : public ViewCloser {
public:
    void closeView() override;
    void reopenView() override;
private:
    QList<QPointer<QWindow>> m_hidden;
};

// Counts the requests, for tests.
class RecordingViewCloser : public ViewCloser {
public:
    void closeView() override { ++closed; }
    void reopenView() override { ++reopened; }
    int closed = 0;
    int reopened = 0;
};

} // namespace ekyc
