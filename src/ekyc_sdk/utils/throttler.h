#pragma once
#include <functional>

#include "utils/clock.h"

namespace ekyc_sdk {

// Leading-edge throttle: run() runs the action at once, then drops further calls until
// `milliseconds` have passed on its clock. The timer does nothing when it fires; it only marks
// the quiet period.
class Throttler {
public:
    Throttler(Clock &clock, int periodMs) : milliseconds(periodMs), m_clock(clock) {}
    ~Throttler() { dispose(); }
    Throttler(const Throttler &) = delete;
    Throttler &operator=(const Throttler &) = delete;

    void run(const std::function<void()> &action);
    // Ends the quiet period: the next call runs.
    void dispose() { timer.cancel(); }

    const int milliseconds;
    TimerHandle timer;

private:
    Clock &m_clock;
};

} // namespace ekyc_sdk
