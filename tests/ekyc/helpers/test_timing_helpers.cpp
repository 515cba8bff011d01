/*
 * Tests delayed and rate-limited calls to the millisecond by moving a manual clock by hand; the
 * last two tests use the system clock and really wait. The manual clock is shared by the test
 * methods and never reset, so times are measured from where it stands.
 */
#include <QtTest>

#include "helpers/app_func.h"
#include "helpers/clock.h"
#include "helpers/throttler.h"
#include "utils/debouncer.h"

using namespace ekyc;

// The throttle, the debounce and setTimeout, all on one given clock.

class TestTimingHelpers : public QObject {
    Q_OBJECT
    ManualClock clock;

    // Calls `call` at each of the given times; returns the times at which the action ran.
    QList<qint64> drive(const QList<qint64> &callTimes, qint64 until, const std::function<void(std::function<void()>)> &call)
    {
        QList<qint64> ran;
        const qint64 start = clock.nowMs();
        for (qint64 at : callTimes) {
            // Advances by the difference, so call times must ascend: 0, 400, 1100 moves the clock
            // by 0, 400 and 700.
            clock.advance(start + at - clock.nowMs());
            call([&] { ran << clock.nowMs() - start; });
        }
        // `until` must lie beyond the last pending action, which would otherwise write to `ran`
        // after this method has returned.
        clock.advance(start + until - clock.nowMs());
        return ran;
    }

private slots:

    void throttlerDropsCallsInsideTheQuietPeriod()
    {
        Throttler throttler(clock, 1000);
        const auto ran = drive({0, 400, 1100}, 3000, [&](auto action) { throttler.run(action); });
        QCOMPARE(ran, QList<qint64>({0, 1100}));
    }

    void disposedThrottlerRunsTheNextCall()
    {
        Throttler throttler(clock, 300);
        int runs = 0;
        throttler.run([&] { ++runs; });
        throttler.dispose();
        throttler.run([&] { ++runs; });
        QCOMPARE(runs, 2);
    }

    void debouncerRunsOnceAfterTheBurst()
    {
        Debouncer debouncer(clock);
        const auto ran = drive({0, 500, 900}, 3000, [&](auto action) { debouncer.run(action); });
        // Each call restarts the 700 ms delay, so only the last one counts: 900 + 700 = 1600.
        QCOMPARE(ran, QList<qint64>({1600}));
    }

    void setTimeoutRunsOnceUnlessCancelled()
    {
        int runs = 0;
        AppFunc::setTimeout(clock, [&] { ++runs; }, 500);
        // Adds 100 so that a cancelled callback that still ran would stand out in the count.
        auto cancelled = AppFunc::setTimeout(clock, [&] { runs += 100; }, 500);
        cancelled.cancel();
        clock.advance(499);
        QCOMPARE(runs, 0);
        clock.advance(10000);
        QCOMPARE(runs, 1);
    }

    void realClockFiresOnQtTimers()
    {
        SystemClock real;
        bool fired = false;
        AppFunc::setTimeout(real, [&] { fired = true; }, 5);
        QTRY_VERIFY_WITH_TIMEOUT(fired, 2000);
    }

    void aClockThatGoesTakesItsPendingCallbacksAlong()
    {
        bool fired = false;
        {
            SystemClock real;
            AppFunc::setTimeout(real, [&] { fired = true; }, 1);
        }
        QTest::qWait(20);
        QVERIFY(!fired);
    }
};

QTEST_GUILESS_MAIN(TestTimingHelpers)
#include "test_timing_helpers.moc"
