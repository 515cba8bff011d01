#include <QtTest>

#include "helpers/app_func.h"
#include "helpers/clock.h"
#include "utils/debouncer.h"
#include "helpers/throttler.h"

using namespace ekyc;

class TestTimingHelpers : public QObject {
    Q_OBJECT
    ManualClock clock;

    // Calls `call` at each of the given times; returns the times at which the action ran.
    QList<qint64> drive(const QList<qint64> &callTimes, qint64 until, const std::function<void(std::function<void()>)> &call)
    {
        QList<qint64> ran;
        const qint64 start = clock.nowMs();
        for (qint64 at : callTimes) {
            clock.advance(start + at - clock.nowMs());
            call([&] { ran << clock.nowMs() - start; });
        }
        clock.advance(start + until - clock.nowMs());
        return ran;
    }

private slots:
    void init() { Clock::install(&clock); }
    void cleanup() { Clock::install(nullptr); }

    void throttlerDropsCallsInsideTheQuietPeriod()
    {
        Throttler throttler(1000);
        const auto ran = drive({0, 400, 1100}, 3000, [&](auto action) { throttler.run(action); });
        QCOMPARE(ran, QList<qint64>({0, 1100}));
    }

    void disposedThrottlerRunsTheNextCall()
    {
        Throttler throttler(300);
        int runs = 0;
        throttler.run([&] { ++runs; });
        throttler.dispose();
        throttler.run([&] { ++runs; });
        QCOMPARE(runs, 2);
    }

    void debouncerRunsOnceAfterTheBurst()
    {
        Debouncer debouncer;
        const auto ran = drive({0, 500, 900}, 3000, [&](auto action) { debouncer.run(action); });
        QCOMPARE(ran, QList<qint64>({1600}));
    }

    void setTimeoutRunsOnceUnlessCancelled()
    {
        int runs = 0;
        AppFunc::setTimeout([&] { ++runs; }, 500);
        auto cancelled = AppFunc::setTimeout([&] { runs += 100; }, 500);
        cancelled.cancel();
        clock.advance(499);
        QCOMPARE(runs, 0);
        clock.advance(10000);
        QCOMPARE(runs, 1);
    }

    void realClockFiresOnQtTimers()
    {
        Clock::install(nullptr);
        bool fired = false;
        AppFunc::setTimeout([&] { fired = true; }, 5);
        QTRY_VERIFY_WITH_TIMEOUT(fired, 2000);
    }
};

QTEST_GUILESS_MAIN(TestTimingHelpers)
#include "test_timing_helpers.moc"
