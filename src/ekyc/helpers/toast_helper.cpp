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

void ToastHelper::open(const QString &message, bool error, int timeoutMs, std::function<void()> onClosed)
{
    m_isShowing = true;
    std::erase_if(m_autoCloses, [](const TimerHandle &close) { return !close.isActive(); });
    m_autoCloses.push_back(m_clock.schedule(timeoutMs, [this] {
        if (!m_isShowing) return;
        m_isShowing = false;
        m_navigation.navigator().pop();
    }));
    m_navigation.pushOverlay(RouteTable::screenUrl(QStringLiteral("ToastSheet.qml")),
                             {{QStringLiteral("message"), message}, {QStringLiteral("error"), error}},
                             [this, onClosed = std::move(onClosed)](const QVariant &) {
                                 m_isShowing = false;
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
