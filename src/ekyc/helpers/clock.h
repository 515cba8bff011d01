#pragma once
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace ekyc {

// A cancellable one-shot timer handle. Cancelling after it fired, or twice, does nothing.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<bool> alive, std::function<void()> release = {})
        : m_alive(std::move(alive)), m_release(std::move(release)) {}
    void cancel()
    {
        if (!m_alive || !*m_alive) return;
        *m_alive = false;
        if (m_release) m_release();   // frees the timer now rather than when it would have fired
    }
    bool isActive() const { return m_alive && *m_alive; }
private:
    std::shared_ptr<bool> m_alive;
    std::function<void()> m_release;
};

// The source of time for the module's timing helpers. The real clock uses Qt timers on the
// UI thread; tests install a ManualClock and advance it instead of sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    virtual TimerHandle schedule(int milliseconds, std::function<void()> callback) = 0;

    static Clock &current();
    // Installs a clock for the whole module (nullptr restores the real one). Not owned.
    static void install(Clock *clock);
};

class ManualClock : public Clock {
public:
    qint64 nowMs() const override { return m_now; }
    TimerHandle schedule(int milliseconds, std::function<void()> callback) override;
    // Moves time forward, firing every due timer in order of its due time.
    void advance(qint64 milliseconds);
    int pending() const;
private:
    struct Entry { qint64 due; quint64 seq; std::shared_ptr<bool> alive; std::function<void()> callback; };
    qint64 m_now = 0;
    quint64 m_seq = 0;
    std::vector<Entry> m_entries;
};

} // namespace ekyc
