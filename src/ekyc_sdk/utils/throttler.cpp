#include "throttler.h"

namespace ekyc_sdk {

Throttler::Throttler(int ms) : milliseconds(ms)
{
    timer.setSingleShot(true);
}

void Throttler::run(const std::function<void()> &action)
{
    if (timer.isActive())
        return;
    timer.stop();
    action();
    timer.start(milliseconds); // does nothing when it fires; while it runs, calls are dropped
}

} // namespace ekyc_sdk
