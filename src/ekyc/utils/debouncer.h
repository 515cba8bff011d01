#pragma once
#include <functional>

#include "helpers/clock.h"

namespace ekyc {

// Runs an action once a burst of calls has been quiet for `milliseconds`.
class Debouncer {
public:
    explicit Debouncer(int milliseconds = 700) : milliseconds(milliseconds) {}
    ~Debouncer() { timer.cancel(); }

    void run(std::function<void()> action)
    {
        timer.cancel();
        timer = Clock::current().schedule(milliseconds, std::move(action));
    }
    void dispose() { timer.cancel(); }

    const int milliseconds;
    TimerHandle timer;
};

} // namespace ekyc
