#pragma once
// The handles the C surface gives the host for the module's calls. A handle is a number that
// is never given out twice, not an address, so a second answer, or an answer to a call of a
// module that has ended, is recognised and refused instead of reaching freed memory.
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "ekyc_host.h"

namespace ekyc {
class HostCall;
}

namespace ekyc::capi {

class CallHandles {
public:
    // A new handle for `call`, made by the module `owner`.
    ekyc_call *add(std::shared_ptr<HostCall> call, const void *owner);
    // The call behind `handle`, which is given up (answered). Empty, with `why` set, when the
    // handle is unknown: answered already, or its module ended.
    std::shared_ptr<HostCall> take(ekyc_call *handle, QString *why);
    // The module ended: its calls can no longer be answered.
    void forgetOwner(const void *owner);

private:
    struct Entry {
        std::shared_ptr<HostCall> call;
        const void *owner;
    };
    std::unordered_map<std::uintptr_t, Entry> m_open;
    std::uintptr_t m_next = 1;
};

// The process's handles (one module at a time, all on the UI thread).
CallHandles &callHandles();

} // namespace ekyc::capi
