#pragma once
#include <functional>

#include "helpers/clock.h"

namespace ekyc {

// Runs an action at once, then drops further actions until a quiet period has passed.
class Throttler {
public:
    explicit Throttler(int milliseconds) : milliseconds(milliseconds) {}
    ~Throttler() { dispose(); }

    void run(const std::function<void()> &action)
    {
        if (timer.isActive()) return;
        action();
        timer = Clock::current().schedule(milliseconds, [] {});
    }
    void dispose() { timer.cancel(); }

    const int milliseconds;
    TimerHandle timer;
};

} // namespace ekyc
