#pragma once
#include <functional>

#include "helpers/clock.h"

namespace ekyc {

class AppFunc {
public:
    // Runs the callback once after the delay on the clock; cancelling the handle before then
    // prevents it.
    static TimerHandle setTimeout(Clock &clock, std::function<void()> callback, int milliseconds)
    {
        return clock.schedule(milliseconds, std::move(callback));
    }
};

} // namespace ekyc
