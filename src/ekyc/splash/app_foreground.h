#pragma once

namespace ekyc {

// Told when the customer leaves the module and the host's app is in front again.
class AppForeground {
public:
    virtual void setAppInForeground() = 0;

protected:
    ~AppForeground() = default;
};

} // namespace ekyc
