#include "face_capture/tick_down.h"

namespace ekyc {

void TickDown::start(int from, std::function<void()> onTick, std::function<void()> onEnd)
{
    stop();
    m_value = from;
    m_onTick = std::move(onTick);
    m_onEnd = std::move(onEnd);
    scheduleTick();
}

void TickDown::scheduleTick()
{
    m_timer = m_clock.schedule(1000, [this] { tick(); });
}

void TickDown::tick()
{
    if (m_value != 0) {
        --m_value;
        scheduleTick();   // before the callback, which may stop the countdown
        auto onTick = m_onTick;   // the callback may destroy its owner, and this with it
        if (onTick) onTick();
        return;
    }
    auto onEnd = m_onEnd;   // the callback may start the countdown again or destroy its owner
    if (onEnd) onEnd();
}

} // namespace ekyc
