/*
 * Skips an action while the previous one's timer is active.
 */
#include "throttler.h"

namespace ekyc_sdk {

void Throttler::run(const std::function<void()> &action)
{
    if (timer.isActive()) return;
    action();
    timer = m_clock.schedule(milliseconds, [] {});
}

} // namespace ekyc_sdk
