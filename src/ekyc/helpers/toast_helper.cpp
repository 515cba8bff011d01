#include "helpers/toast_helper.h"

#include "helpers/clock.h"
#include "navigation/navigator_helper.h"
#include "navigation/route_table.h"

namespace ekyc {
namespace {

bool g_isShowing = false;

void open(const QString &message, bool error, int timeoutMs, std::function<void()> onClosed)
{
    g_isShowing = true;
    Clock::current().schedule(timeoutMs, [] {
        if (!g_isShowing) return;
        g_isShowing = false;
        if (auto *navigator = NavigatorHelper::navigator()) navigator->pop();
    });
    NavigatorHelper::pushOverlay(RouteTable::screenUrl(QStringLiteral("ToastSheet.qml")),
                                 {{QStringLiteral("message"), message}, {QStringLiteral("error"), error}},
                                 [onClosed = std::move(onClosed)](const QVariant &) {
                                     g_isShowing = false;
                                     if (onClosed) onClosed();
                                 });
}

} // namespace

void ToastHelper::show(const QString &message, bool error, int timeoutMs) { open(message, error, timeoutMs, {}); }

void ToastHelper::showError(const QString &message) { show(message, true, 1200); }

void ToastHelper::showErrorWithCallback(std::function<void()> callback)
{
    open(tooManyAttempts, true, 2000, std::move(callback));
}

bool ToastHelper::isShowing() { return g_isShowing; }
void ToastHelper::resetForTest() { g_isShowing = false; }

} // namespace ekyc
