#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "helpers/clock.h"

namespace ekyc {

class NavigatorHelper;

// Short messages in a sheet rising from the bottom of the screen. The sheet is an overlay on the
// navigator. One toast shows at a time: a new one replaces the one showing (whose close callback
// runs then), and each closes itself after its own delay, also when something was opened over it,
// without touching any other entry. One per module (the module context's).
class ToastHelper {
public:
    ToastHelper(Clock &clock, NavigatorHelper &navigation) : m_clock(clock), m_navigation(navigation) {}
    ~ToastHelper();
    ToastHelper(const ToastHelper &) = delete;
    ToastHelper &operator=(const ToastHelper &) = delete;

    void show(const QString &message, bool error = false, int timeoutMs = 3000);
    void showError(const QString &message);
    void showErrorWithCallback(std::function<void()> callback);

    bool isShowing() const { return m_showing.has_value(); }

    static inline const QString tooManyAttempts =
        QStringLiteral("Quý khách thực hiện quá số lần cho phép, vui lòng thực hiện lại.");

private:
    void open(const QString &message, bool error, int timeoutMs, std::function<void()> onClosed);
    // Closes the toast showing, if any, wherever it is in the navigator.
    void closeShowing();

    struct Showing {
        int serial = 0;     // this helper's count of toasts opened
        int entryId = 0;    // its navigator entry
        TimerHandle autoClose;
    };

    Clock &m_clock;
    NavigatorHelper &m_navigation;
    std::optional<Showing> m_showing;
    int m_opened = 0;
};

} // namespace ekyc
