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

bool ToastHelper::onTop(quint64 id) const
{
    const auto &entries = m_navigation.navigator().entries();
    return !m_open.empty() && m_open.back() == id && !entries.empty()
        && entries.back().component == RouteTable::screenUrl(QStringLiteral("ToastSheet.qml"));
}

// Each toast closes itself once its delay has passed and it is on top: a toast under a later
// one (or under a dialog) waits for it to go, instead of staying on screen for good.
void ToastHelper::scheduleClose(quint64 id, int delayMs)
{
    std::erase_if(m_autoCloses, [](const TimerHandle &close) { return !close.isActive(); });
    m_autoCloses.push_back(m_clock.schedule(delayMs, [this, id] {
        if (std::find(m_open.begin(), m_open.end(), id) == m_open.end()) return;   // closed already
        if (!onTop(id)) return scheduleClose(id, 250);
        m_navigation.navigator().pop();
    }));
}

void ToastHelper::open(const QString &message, bool error, int timeoutMs, std::function<void()> onClosed)
{
    const quint64 id = ++m_lastToast;
    m_open.push_back(id);
    scheduleClose(id, timeoutMs);
    m_navigation.pushOverlay(RouteTable::screenUrl(QStringLiteral("ToastSheet.qml")),
                             {{QStringLiteral("message"), message}, {QStringLiteral("error"), error}},
                             [this, id, onClosed = std::move(onClosed)](const QVariant &) {
                                 std::erase(m_open, id);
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
