#include <QtTest>

#include "helpers/clock.h"
#include "ekyc_otp/ekyc_otp_notifier.h"
#include "flow_test_support.h"
#include "ekyc_otp/otp_countdown_controller.h"
#include "navigation/navigator_helper.h"
#include "recording_navigator.h"
#include "context/state_container.h"
#include "helpers/toast_helper.h"

using namespace ekyc;
using namespace ekyc::test;

class TestOtpCountdown : public QObject {
    Q_OBJECT
private slots:
    void init() { resetModuleState(); }

    void countdownAndResendAvailability_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<bool>("canResend");
        QTest::newRow("shown") << 0 << 180 << false;
        QTest::newRow("1 s") << 1 << 179 << false;
        QTest::newRow("29 s") << 29 << 151 << false;
        QTest::newRow("30 s") << 30 << 150 << false;
        QTest::newRow("31 s: resend opens") << 31 << 149 << true;
        QTest::newRow("179 s") << 179 << 1 << true;
        QTest::newRow("180 s") << 180 << 0 << true;
        QTest::newRow("stops at 0") << 400 << 0 << true;
    }
    void countdownAndResendAvailability()
    {
        QFETCH(int, seconds);
        QFETCH(int, secondsLeft);
        QFETCH(bool, canResend);
        ManualClock clock;
        OtpCountdownController countdown(clock);
        countdown.start();
        clock.advance(qint64(seconds) * 1000);
        QCOMPARE(countdown.secondsLeft(), secondsLeft);
        QCOMPARE(countdown.canResend(), canResend);
    }

    void theTimerStopsAtZeroAndWithTheScreen()
    {
        ManualClock clock;
        {
            OtpCountdownController countdown(clock);
            countdown.start();
            clock.advance(181000);
            QVERIFY(!countdown.isRunning());
            QCOMPARE(clock.pending(), 0);
        }
        {
            OtpCountdownController countdown(clock);
            countdown.start();
            clock.advance(5000);
        }   // the screen goes: nothing may tick into a dead controller
        clock.advance(10000);
    }

    void resendIsIgnoredWhileClosed()
    {
        RecordingNavigator navigator;
        ManualClock clock;
        OtpCountdownController countdown(clock);
        countdown.start();
        clock.advance(10000);
        countdown.resend();
        QCOMPARE(countdown.secondsLeft(), 170);
        QCOMPARE(StateContainer::shared().get<EKycOTPNotifier>().resendOtpCount(), 0);
    }

    void resendRestartsTheCountdownBeforeTheLimitCheck()
    {
        RecordingNavigator navigator;
        NavigatorHelper::pushNamed("/step_one");
        NavigatorHelper::pushNamed("/otp_step_one");
        auto &otp = StateContainer::shared().get<EKycOTPNotifier>();
        for (int i = 0; i < 3; ++i) otp.increaseResendOtpCount();   // three resends already used
        ManualClock clock;
        OtpCountdownController countdown(clock);
        countdown.start();
        clock.advance(31000);
        QVERIFY(countdown.canResend());
        countdown.resend();
        QCOMPARE(countdown.secondsLeft(), 180);
        QVERIFY(!countdown.canResend());
        QCOMPARE(otp.resendOtpCount(), 4);
        // the fourth press leaves the OTP screen; the limit toast stays up over step one
        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/step_one"}));
        QCOMPARE(navigator.top().component.fileName(), QString("ToastSheet.qml"));
        QCOMPARE(navigator.top().properties.value("message").toString(), ToastHelper::tooManyAttempts);
        QCOMPARE(*navigator.entries().at(navigator.entries().size() - 2).name, QString("/step_one"));
    }
};

QTEST_MAIN(TestOtpCountdown)
#include "test_otp_countdown.moc"
