/*
 * Keeps the host's unanswered calls in a map from a running number to the call and its owner. One
 * function files a call, one removes it for a single answer, and one drops what an ended module
 * left behind.
 */
#include "capi/call_handles.h"

#include "platform/host_channels.h"

namespace ekyc::capi {

ekyc_call *CallHandles::add(std::shared_ptr<HostCall> call, const void *owner)
{
    const std::uintptr_t number = m_next++;
    m_open.emplace(number, Entry{std::move(call), owner});
    return reinterpret_cast<ekyc_call *>(number);   // an opaque number, never read through
}

std::shared_ptr<HostCall> CallHandles::take(ekyc_call *handle, QString *why)
{
    const auto it = m_open.find(reinterpret_cast<std::uintptr_t>(handle));
    // Numbers rise from 1: with m_next at 4, a missing 2 was given out earlier, while 9 never was.
    if (it == m_open.end()) {
        *why = reinterpret_cast<std::uintptr_t>(handle) < m_next
                   ? QStringLiteral("the call was answered already, or its module has ended")
                   : QStringLiteral("no such call");
        return nullptr;
    }
    std::shared_ptr<HostCall> call = std::move(it->second.call);
    // Erased before the check below, so a refused handle is spent too.
    m_open.erase(it);
    if (call->isAnswered()) {
        *why = QStringLiteral("the module no longer waits for this answer");
        return nullptr;
    }
    return call;
}

void CallHandles::forgetOwner(const void *owner)
{
    for (auto it = m_open.begin(); it != m_open.end();)
        it = it->second.owner == owner ? m_open.erase(it) : std::next(it);
}

CallHandles &callHandles()
{
    static CallHandles handles;
    return handles;
}

} // namespace ekyc::capi
