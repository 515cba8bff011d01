#pragma once
#include <QObject>
#include <QVariant>
#include <coroutine>

namespace ekyc {

// Thrown out of a wait of the module when the module ends. The waiting coroutine and those that
// await it unwind: their locals are destroyed and none of their code after the wait runs. It is
// not a std::exception, so the handlers that turn failures into messages let it pass.
struct ModuleEnded {};

// A value that arrives later through a callback, for a coroutine to await with `co_await *pending`.
//
// Give it a parent that belongs to the module (its context's services). The wait resumes through a
// queued call tied to this object, and when the module ends (end(), or the object is destroyed)
// the waiting coroutine unwinds with ModuleEnded: an operation of a module that is gone never
// resumes, and its coroutine frames are freed rather than left waiting for ever.
class PendingResult : public QObject {
    Q_OBJECT
public:
    explicit PendingResult(QObject *owner) : QObject(owner) {}
    ~PendingResult() override { end(); }

    bool done = false;
    QVariant value;

    // The value; the waiting coroutine resumes from the event loop.
    void finish(const QVariant &result);
    // The module ends: a coroutine waiting here unwinds now with ModuleEnded; a later co_await throws.
    void end();
    bool isEnded() const { return m_ended; }

    auto operator co_await()
    {
        struct Awaiter {
            PendingResult &pending;
            bool await_ready() const noexcept { return pending.done || pending.m_ended; }
            void await_suspend(std::coroutine_handle<> waiter) noexcept { pending.m_waiter = waiter; }
            QVariant await_resume() const
            {
                if (pending.m_ended) throw ModuleEnded{};
                return pending.value;
            }
        };
        return Awaiter{*this};
    }

signals:
    void finished();

private:
    void resumeWaiter();

    std::coroutine_handle<> m_waiter;
    bool m_ended = false;
};

// Ends the waits `owner` holds (its PendingResult children), as its module ends.
void endPendingResults(QObject &owner);

} // namespace ekyc
