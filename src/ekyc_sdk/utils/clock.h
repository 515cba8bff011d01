#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace ekyc_sdk {

// A cancellable one-shot timer handle. Cancelling after it fired, or twice, does nothing.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<bool> alive, std::function<void()> release = {})
        : m_alive(std::move(alive)), m_release(std::move(release)) {}
    void cancel();
    bool isActive() const { return m_alive && *m_alive; }

private:
    std::shared_ptr<bool> m_alive;
    std::function<void()> m_release;
};

// The source of time for throttles, debounces, delays and countdowns. Everything that waits is
// given a clock, so that tests advance a ManualClock instead of sleeping. Callbacks run on the
// thread that scheduled them (the UI thread).
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    virtual TimerHandle schedule(int milliseconds, std::function<void()> callback) = 0;
};

// Real time, on Qt timers of the thread that made the clock. The timers belong to the clock:
// when it goes, callbacks still pending never run.
class SystemClock : public Clock {
public:
    SystemClock() { m_elapsed.start(); }
    qint64 nowMs() const override { return m_elapsed.elapsed(); }
    TimerHandle schedule(int milliseconds, std::function<void()> callback) override;

    // A real clock for code that is given none (the package used on its own); never destroyed.
    static SystemClock &shared();

private:
    QElapsedTimer m_elapsed;
    QObject m_timers;
};

// Time that moves only when a test advances it.
class ManualClock : public Clock {
public:
    qint64 nowMs() const override { return m_now; }
    TimerHandle schedule(int milliseconds, std::function<void()> callback) override;
    // Moves time forward, firing every due timer in order of its due time.
    void advance(qint64 milliseconds);
    int pending() const;

private:
    struct Entry {
        qint64 due;
        quint64 seq;
        std::shared_ptr<bool> alive;
        std::function<void()> callback;
    };
    qint64 m_now = 0;
    quint64 m_seq = 0;
    std::vector<Entry> m_entries;
};

} // namespace ekyc_sdk
