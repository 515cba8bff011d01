#pragma once
#include <functional>

#include "helpers/clock.h"

namespace ekyc {

// A countdown that ticks once a second on a clock: each tick takes one off the value while it is
// above 0; the first tick that finds 0 stops it and runs `onEnd`. From 3 it shows 3, 2, 1, 0 and
// ends at the fifth tick; from 7 the recording's eighth tick ends it. Stopping (or destroying) it
// cancels what is pending.
class TickDown {
public:
    explicit TickDown(Clock &clock) : m_clock(clock) {}
    ~TickDown() { stop(); }
    TickDown(const TickDown &) = delete;
    TickDown &operator=(const TickDown &) = delete;

    // `onTick` runs after each change of the value; `onEnd` once, at the end.
    void start(int from, std::function<void()> onTick, std::function<void()> onEnd);
    void stop() { m_timer.cancel(); }
    void reset(int value) { m_value = value; }

    int value() const { return m_value; }
    bool isRunning() const { return m_timer.isActive(); }

private:
    void scheduleTick();
    void tick();

    Clock &m_clock;
    int m_value = 0;
    TimerHandle m_timer;
    std::function<void()> m_onTick;
    std::function<void()> m_onEnd;
};

} // namespace ekyc
