#pragma once
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "helpers/clock.h"
#include "platform/platform_info.h"

// Helpers that run the camera's and the analysis package's asynchronous operations to their end
// from plain code: the scene check and the camera tests.

// The outcome of a task: its value (nothing for a void task) or its exception.
template <typename T> struct Settled {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
    std::exception_ptr error;
    bool done = false;
    T take()
    {
        if (error) std::rethrow_exception(error);
        if constexpr (!std::is_void_v<T>) return std::move(*value);
    }
};

template <typename T> QCoro::Task<> settle(QCoro::Task<T> task, Settled<T> *settled)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            settled->value.emplace();
        } else {
            settled->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        settled->error = std::current_exception();
    }
    settled->done = true;
}

// Lets the event loop run (real time: the analysis workers, file reads) until `done` holds or
// 20 s passed.
template <typename Done> bool waitUntil(Done done)
{
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop nap;   // sleeps until an event comes or 5 ms passed
        QTimer::singleShot(5, &nap, &QEventLoop::quit);
        nap.exec();
    }
    return done();
}

// Runs a task that waits on real work to its end (at most 20 s).
template <typename T> T finish(QCoro::Task<T> task)
{
    Settled<T> settled;
    auto running = settle(std::move(task), &settled);
    if (!waitUntil([&] { return settled.done; })) throw std::runtime_error("the operation did not end within 20 s");
    return settled.take();
}

// The camera's time during a check: a manual clock, given to the cameras, that moves only when
// the check moves it, so a scene's sequence is reached without waiting for it. The platform the
// cameras (and the analysis package) behave for goes with it.
class CheckClock {
public:
    CheckClock() = default;
    CheckClock(const CheckClock &) = delete;
    CheckClock &operator=(const CheckClock &) = delete;

    ekyc::Clock &clock() { return m_clock; }
    ekyc::PlatformInfo &platform() { return m_platform; }
    qint64 nowMs() const { return m_clock.nowMs(); }
    void advance(qint64 milliseconds)
    {
        m_clock.advance(milliseconds);
        QCoreApplication::processEvents();
    }

    // Runs a camera operation to its end, moving the clock 10 ms at a time while it waits
    // (at most a minute of camera time).
    template <typename T> T run(QCoro::Task<T> task)
    {
        Settled<T> settled;
        auto running = settle(std::move(task), &settled);
        for (int step = 0; !settled.done && step < 6000; ++step)
            advance(10);
        if (!settled.done) throw std::runtime_error("the camera did not answer within a minute of its time");
        return settled.take();
    }

private:
    ekyc::ManualClock m_clock;
    ekyc::PlatformInfo m_platform{ekyc::Platform::other};
};
