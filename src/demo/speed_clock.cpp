/*
 * Runs callbacks on real timers shortened by the factor: at factor 10, a delay of 3000 ms takes
 * 300 ms.
 */
#include "speed_clock.h"

#include <QTimer>
#include <memory>

ekyc::TimerHandle SpeedClock::schedule(int milliseconds, std::function<void()> callback)
{
    // Shared by the handle and the timer's lambda; once false, the callback no longer runs.
    auto alive = std::make_shared<bool>(true);
    QTimer::singleShot(std::max(0, milliseconds) / m_factor, &m_timers, [alive, callback = std::move(callback)] {
        if (!*alive) return;
        *alive = false;
        callback();
    });
    return ekyc::TimerHandle(alive);
}
