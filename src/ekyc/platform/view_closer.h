#pragma once
#include <QPointer>
#include <QWindow>
#include <functional>

namespace ekyc {

// Closes the module's view: on a phone, the system dismisses the screen the host gave the module.
// The desktop implementation hides the module's own window; tests give the module a recording one.
// Whoever started the module learns of each close through the listener (the C surface returns
// from ekyc_run and tells the host).
class ViewCloser {
public:
    virtual ~ViewCloser() = default;
    void closeView()
    {
        hideView();
        if (m_onClosed) m_onClosed();
    }
    // The module's start screen is shown again (the host started it anew after a close).
    void reopenView() { showView(); }
    // The module's window, once it is made.
    virtual void setModuleWindow(QWindow *) {}
    void setClosedListener(std::function<void()> listener) { m_onClosed = std::move(listener); }

protected:
    virtual void hideView() = 0;
    virtual void showView() {}

private:
    std::function<void()> m_onClosed;
};

// Hides the module's window, as the system would dismiss the module's view; the host's own
// windows stay as they are. A later start of the module shows it again.
class DesktopViewCloser : public ViewCloser {
public:
    void setModuleWindow(QWindow *window) override { m_window = window; }

protected:
    void hideView() override;
    void showView() override;

private:
    QPointer<QWindow> m_window;
    bool m_hidden = false;
};

// Counts the requests, for tests.
class RecordingViewCloser : public ViewCloser {
public:
    int closed = 0;
    int reopened = 0;

protected:
    void hideView() override { ++closed; }
    void showView() override { ++reopened; }
};

} // namespace ekyc
