#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "helpers/clock.h"

namespace ekyc {

class NavigatorHelper;

// Short messages in a sheet rising from the bottom of the screen. The sheet is an overlay on the
// navigator; its automatic close pops it once it is on top again (a later toast or a dialog over
// it goes first). One per module (the module context's): `isShowing` while any toast it opened
// is up.
class ToastHelper {
public:
    ToastHelper(Clock &clock, NavigatorHelper &navigation) : m_clock(clock), m_navigation(navigation) {}
    ~ToastHelper();
    ToastHelper(const ToastHelper &) = delete;
    ToastHelper &operator=(const ToastHelper &) = delete;

    void show(const QString &message, bool error = false, int timeoutMs = 3000);
    void showError(const QString &message);
    void showErrorWithCallback(std::function<void()> callback);

    bool isShowing() const { return !m_open.empty(); }

    static inline const QString tooManyAttempts =
        QStringLiteral("Quý khách thực hiện quá số lần cho phép, vui lòng thực hiện lại.");

private:
    void open(const QString &message, bool error, int timeoutMs, std::function<void()> onClosed);
    bool onTop(quint64 id) const;
    void scheduleClose(quint64 id, int delayMs);

    Clock &m_clock;
    NavigatorHelper &m_navigation;
    quint64 m_lastToast = 0;
    std::vector<quint64> m_open;   // the toasts up, in the order they were opened
    std::vector<TimerHandle> m_autoCloses;
};

} // namespace ekyc
