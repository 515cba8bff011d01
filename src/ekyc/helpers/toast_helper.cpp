#include "helpers/toast_helper.h"

#include "navigation/navigator.h"
#include "navigation/navigator_helper.h"
#include "navigation/route_table.h"

#include <algorithm>

namespace ekyc {

ToastHelper::~ToastHelper()
{
    for (TimerHandle &close : m_autoCloses) close.cancel();
}

bool ToastHelper::toastOnTop() const
{
    const auto &entries = m_navigation.navigator().entries();
    return !entries.empty() && entries.back().component == RouteTable::screenUrl(QStringLiteral("ToastSheet.qml"));
}

void ToastHelper::scheduleClose(quint64 id, int delayMs)
{
    std::erase_if(m_autoCloses, [](const TimerHandle &close) { return !close.isActive(); });
    m_autoCloses.push_back(m_clock.schedule(delayMs, [this, id] {
        if (!m_isShowing || id != m_lastToast) return;   // closed already, or given way
        // a dialog opened over the toast is the customer's to answer: the toast waits under it
        if (!toastOnTop()) return scheduleClose(id, 250);
        m_isShowing = false;
        m_navigation.navigator().pop();
    }));
}

void ToastHelper::open(const QString &message, bool error, int timeoutMs, std::function<void()> onClosed)
{
    // A toast still up gives way to the new one: stacked, the lower one would outlive every
    // automatic close (each pops the top) and stay on screen, taking the customer's next tap.
    if (m_isShowing && toastOnTop()) m_navigation.navigator().pop();
    const quint64 id = ++m_lastToast;
    m_isShowing = true;
    scheduleClose(id, timeoutMs);
    m_navigation.pushOverlay(RouteTable::screenUrl(QStringLiteral("ToastSheet.qml")),
                             {{QStringLiteral("message"), message}, {QStringLiteral("error"), error}},
                             [this, id, onClosed = std::move(onClosed)](const QVariant &) {
                                 if (id == m_lastToast) m_isShowing = false;
                                 if (onClosed) onClosed();
                             });
}

void ToastHelper::show(const QString &message, bool error, int timeoutMs) { open(message, error, timeoutMs, {}); }

void ToastHelper::showError(const QString &message) { show(message, true, 1200); }

void ToastHelper::showErrorWithCallback(std::function<void()> callback)
{
    open(tooManyAttempts, true, 2000, std::move(callback));
}

} // namespace ekyc
