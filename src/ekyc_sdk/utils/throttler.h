#pragma once
#include <QTimer>
#include <functional>

namespace ekyc_sdk {

// Leading-edge throttle: run() runs the action at once unless the previous run was less than
// `milliseconds` ago, in which case the call is dropped. Lives on one thread's event loop.
class Throttler {
public:
    explicit Throttler(int milliseconds);
    void run(const std::function<void()> &action);
    void cancel() { timer.stop(); }

    int milliseconds;
    QTimer timer;
};

} // namespace ekyc_sdk
