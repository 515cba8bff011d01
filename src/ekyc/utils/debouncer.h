#pragma once
#include <functional>

#include "helpers/clock.h"

namespace ekyc {

// Runs an action once a burst of calls has been quiet for `milliseconds` on its clock.
class Debouncer {
public:
    explicit Debouncer(Clock &clock, int periodMs = 700) : milliseconds(periodMs), m_clock(clock) {}
    ~Debouncer() { timer.cancel(); }
    Debouncer(const Debouncer &) = delete;
    Debouncer &operator=(const Debouncer &) = delete;

    void run(std::function<void()> action)
    {
        timer.cancel();
        timer = m_clock.schedule(milliseconds, std::move(action));
    }
    void dispose() { timer.cancel(); }

    const int milliseconds;
    TimerHandle timer;

private:
    Clock &m_clock;
};

} // namespace ekyc
