/*
 * Runs callbacks after a delay, on Qt timers or in time moved by hand. Each scheduled callback
 * shares one boolean with its handle, and firing or cancelling, whichever comes first, clears it,
 * so a callback runs at most once.
 */
#include "clock.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace ekyc_sdk {

void TimerHandle::cancel()
{
    if (!m_alive || !*m_alive) return;
    *m_alive = false;
    if (m_release) m_release();   // frees the timer now rather than when it would have fired
}

TimerHandle SystemClock::schedule(int milliseconds, std::function<void()> callback)
{
    auto alive = std::make_shared<bool>(true);
    auto *timer = new QTimer(&m_timers);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, alive, cb = std::move(callback)] {
        timer->deleteLater();
        if (!*alive) return;
        *alive = false;
        cb();
    });
    timer->start(std::max(0, milliseconds));
    // The handle may outlive the timer, which deletes itself after firing; QPointer then reads
    // null.
    return TimerHandle(alive, [guard = QPointer<QTimer>(timer)] {
        if (guard) guard->deleteLater();
    });
}

SystemClock &SystemClock::shared()
{
    static auto *clock = new SystemClock;
    return *clock;
}

TimerHandle ManualClock::schedule(int milliseconds, std::function<void()> callback)
{
    auto alive = std::make_shared<bool>(true);
    m_entries.push_back({m_now + std::max(0, milliseconds), m_seq++, alive, std::move(callback)});
    return TimerHandle(alive);
}

void ManualClock::advance(qint64 milliseconds)
{
    const qint64 target = m_now + milliseconds;
    for (;;) {
        // Cancelled entries stay in the list until this sweep, which runs again after each
        // callback because a callback may cancel others.
        std::erase_if(m_entries, [](const Entry &e) { return !*e.alive; });
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        if (next == m_entries.end() || next->due > target) break;
        // Taken out before the call, since a callback that schedules can reallocate m_entries and
        // invalidate next.
        Entry entry = std::move(*next);
        m_entries.erase(next);
        // Callbacks see their own due time: in advance(100), a 30 ms timer that reschedules itself
        // fires at 30, 60 and 90.
        m_now = entry.due;
        *entry.alive = false;
        entry.callback();   // may schedule more timers
    }
    m_now = target;
}

int ManualClock::pending() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return *e.alive; }));
}

} // namespace ekyc_sdk
