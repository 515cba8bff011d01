#pragma once
#include <functional>

#include "helpers/clock.h"

namespace ekyc {

class AppFunc {
public:
    // Runs the callback once after the delay; cancelling the handle before then prevents it.
    static TimerHandle setTimeout(std::function<void()> callback, int milliseconds)
    {
        return Clock::current().schedule(milliseconds, std::move(callback));
    }
};

} // namespace ekyc
