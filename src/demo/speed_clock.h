#pragma once
#include <QElapsedTimer>
#include <QObject>

#include "helpers/clock.h"

// The demo's clock: real time, or faster by a factor, so that a scripted customer who waits out
// the OTP countdown or a toast does so in a fraction of the time. A new factor applies to what is
// scheduled from then on. Its timers belong to it: when it goes, pending callbacks never run.
class SpeedClock : public ekyc::Clock {
public:
    SpeedClock() { m_start.start(); }
    void setFactor(int factor) { m_factor = std::max(1, factor); }

    qint64 nowMs() const override { return m_start.elapsed() * m_factor; }
    ekyc::TimerHandle schedule(int milliseconds, std::function<void()> callback) override;

private:
    int m_factor = 1;
    QElapsedTimer m_start;
    QObject m_timers;
};
