/*
 * Shows one toast at a time as an overlay on the navigator. open() closes the current toast,
 * pushes the new sheet and then records it in m_showing with its auto-close timer. The serial
 * number ties each close callback and timer to its own toast.
 */
#include "helpers/toast_helper.h"

#include "helpers/outside_text.h"
#include "navigation/navigator.h"
#include "navigation/navigator_helper.h"
#include "navigation/route_table.h"

namespace ekyc {

ToastHelper::~ToastHelper()
{
    // The timer's callback captures this, so it must not outlive the helper.
    if (m_showing) m_showing->autoClose.cancel();
}

void ToastHelper::closeShowing()
{
    if (!m_showing) return;
    const int entryId = m_showing->entryId;
    m_showing->autoClose.cancel();
    // the entry's close callback clears m_showing; when the customer already closed it, nothing is left
    if (!m_navigation.navigator().removeOverlay(entryId)) m_showing.reset();
}

void ToastHelper::open(const QString &message, bool error, int timeoutMs, std::function<void()> onClosed)
{
    closeShowing();
    const int serial = ++m_opened;
    m_navigation.pushOverlay(RouteTable::screenUrl(QStringLiteral("ToastSheet.qml")),
                             // a service's message may be of any length: the sheet lays out a bounded part
                             {{QStringLiteral("message"), boundedText(message)}, {QStringLiteral("error"), error}},
                             [this, serial, onClosed = std::move(onClosed)](const QVariant &) {
                                 // If a replaced toast's callback comes after its successor is
                                 // recorded, the serials differ and the newer toast keeps its
                                 // timer and record. onClosed runs either way.
                                 if (m_showing && m_showing->serial == serial) {
                                     m_showing->autoClose.cancel();
                                     m_showing.reset();
                                 }
                                 if (onClosed) onClosed();
                             });
    Showing showing;
    showing.serial = serial;
    // Read straight after the push, while the sheet is the latest entry; closeShowing() later
    // removes the overlay by this id.
    showing.entryId = m_navigation.navigator().lastId();
    showing.autoClose = m_clock.schedule(timeoutMs, [this, serial] {
        if (m_showing && m_showing->serial == serial) closeShowing();
    });
    m_showing = std::move(showing);
}

void ToastHelper::show(const QString &message, bool error, int timeoutMs) { open(message, error, timeoutMs, {}); }

void ToastHelper::showError(const QString &message) { show(message, true, 1200); }

void ToastHelper::showErrorWithCallback(std::function<void()> callback)
{
    open(tooManyAttempts, true, 2000, std::move(callback));
}

} // namespace ekyc
