/*
 * Supplies time and delayed callbacks from two sources: a real clock on Qt timers, and a manual
 * one whose time moves only through advance(). Clock::current() hands out the installed clock, or
 * the real one when none is installed. In both, a shared alive flag joins the pending callback to
 * the TimerHandle returned to the caller, and the callback runs only while that flag is still
 * true.
 */
#include "helpers/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace ekyc {
namespace {

class QtClock : public Clock {
public:
    QtClock() { m_elapsed.start(); }
    qint64 nowMs() const override { return m_elapsed.elapsed(); }
    TimerHandle schedule(int milliseconds, std::function<void()> callback) override
    {
        auto alive = std::make_shared<bool>(true);
        // owned by the application, so a timer still pending when the module ends is freed too
        auto *timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, alive, cb = std::move(callback)] {
            timer->deleteLater();
            if (!*alive) return;
            *alive = false;
            cb();
        });
        timer->start(std::max(0, milliseconds));
        // The QPointer reads null once the timer has been deleted, so running this after the timer
        // is gone does nothing.
        return TimerHandle(alive, [guard = QPointer<QTimer>(timer)] {
            if (guard) guard->deleteLater();
        });
    }
private:
    QElapsedTimer m_elapsed;
};

Clock *g_installed = nullptr;

} // namespace

Clock &Clock::current()
{
    static QtClock real;
    return g_installed ? *g_installed : real;
}

void Clock::install(Clock *clock) { g_installed = clock; }

TimerHandle ManualClock::schedule(int milliseconds, std::function<void()> callback)
{
    auto alive = std::make_shared<bool>(true);
    m_entries.push_back({m_now + std::max(0, milliseconds), m_seq++, alive, std::move(callback)});
    return TimerHandle(alive);
}

void ManualClock::advance(qint64 milliseconds)
{
    // With timers due at 10 and 30, advance(20) from 0 runs the first with m_now at 10, then stops
    // at 20 with the second still waiting.
    const qint64 target = m_now + milliseconds;
    for (;;) {
        std::erase_if(m_entries, [](const Entry &e) { return !*e.alive; });
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        if (next == m_entries.end() || next->due > target) break;
        // Moved out and erased before the call: a callback that schedules grows m_entries, which
        // would invalidate next.
        Entry entry = std::move(*next);
        m_entries.erase(next);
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

} // namespace ekyc
