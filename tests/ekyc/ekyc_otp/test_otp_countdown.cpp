/*
 * Checks the OTP screen's 180-second countdown, when its resend opens, and the information line,
 * on a manual clock so that no test waits in real time. A test starts a controller on a fresh
 * module context, advances that context's clock and reads the state the controller then reports.
 * Accepted resends are counted in the EKycOTPNotifier held by the same context, so the resend
 * tests look at controller, notifier and navigator together.
 */
#include <QtTest>

#include "ekyc_otp/ekyc_otp_notifier.h"
#include "ekyc_otp/otp_countdown_controller.h"
#include "helpers/toast_helper.h"
#include "test_context.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

// A countdown on the module's manual clock, resending through its step one.
struct Countdown {
    // Must stay declared before the controller: members are built in this order and destroyed in
    // reverse, so the context is there when the controller takes it and outlives it.
    TestContext module;
    OtpCountdownController controller{module.context()};
};

} // namespace

class TestOtpCountdown : public QObject {
    Q_OBJECT
private slots:

    void countdownAndResendAvailability_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<bool>("canResend");
        QTest::newRow("shown") << 0 << 180 << false;
        QTest::newRow("1 s") << 1 << 179 << false;
        QTest::newRow("29 s") << 29 << 151 << false;
        // The edge is strict: at 30 s, with 150 left, resend is still closed, and one second
        // later, with 149 left, it is open.
        QTest::newRow("30 s") << 30 << 150 << false;
        QTest::newRow("31 s: resend opens") << 31 << 149 << true;
        QTest::newRow("179 s") << 179 << 1 << true;
        QTest::newRow("180 s") << 180 << 0 << true;
        // Far past the end the value is held at 0 instead of running on to 180 - 400 = -220.
        QTest::newRow("stops at 0") << 400 << 0 << true;
    }
    void countdownAndResendAvailability()
    {
        QFETCH(int, seconds);
        QFETCH(int, secondsLeft);
        QFETCH(bool, canResend);
        Countdown countdown;
        countdown.controller.start();
        // The clock moves in milliseconds, so the row of 31 s advances it by 31000.
        countdown.module.clock.advance(qint64(seconds) * 1000);
        QCOMPARE(countdown.controller.secondsLeft(), secondsLeft);
        QCOMPARE(countdown.controller.canResend(), canResend);
    }

    void theTimerStopsAtZeroAndWithTheScreen()
    {
        TestContext module;
        ManualClock &clock = module.clock;
        {
            OtpCountdownController countdown(module.context());
            countdown.start();
            // One second beyond the 180, so the final tick has run; after it no timer may be left
            // waiting on the clock.
            clock.advance(181000);
            QVERIFY(!countdown.isRunning());
            QCOMPARE(clock.pending(), 0);
        }
        {
            OtpCountdownController countdown(module.context());
            countdown.start();
            clock.advance(5000);
        }   // the screen goes: nothing may tick into a dead controller
        // Passes the moments at which further ticks were due. There is nothing to compare: the
        // test passes by getting through this without touching the destroyed controller.
        clock.advance(10000);
    }

    void resendIsIgnoredWhileClosed()
    {
        Countdown countdown;
        countdown.controller.start();
        countdown.module.clock.advance(10000);
        countdown.controller.resend();
        // 180 - 10 = 170 shows that the press did not restart the countdown, and the count of 0
        // that it used up no resend.
        QCOMPARE(countdown.controller.secondsLeft(), 170);
        QCOMPARE(countdown.module.holder<EKycOTPNotifier>().resendOtpCount(), 0);
    }

    void resendRestartsTheCountdownBeforeTheLimitCheck()
    {
        Countdown countdown;
        RecordingNavigator &navigator = countdown.module.navigator;
        // Step one has to lie under the OTP page, because going over the limit returns to it.
        countdown.module.navigation().pushNamed("/step_one");
        countdown.module.navigation().pushNamed("/otp_step_one");
        auto &otp = countdown.module.holder<EKycOTPNotifier>();
        for (int i = 0; i < 3; ++i) otp.increaseResendOtpCount();   // three resends already used
        countdown.controller.start();
        // 31 s is the first whole second with resend open; any earlier the press would be ignored
        // and the count would stay at 3.
        countdown.module.clock.advance(31000);
        QVERIFY(countdown.controller.canResend());
        countdown.controller.resend();
        QCOMPARE(countdown.controller.secondsLeft(), 180);
        QVERIFY(!countdown.controller.canResend());
        QCOMPARE(otp.resendOtpCount(), 4);
        // the fourth press leaves the OTP screen; the limit toast stays up over step one
        QCOMPARE(countdown.module.routingHistory(), QStringList({"/step_one"}));
        QCOMPARE(navigator.top().component.fileName(), QString("ToastSheet.qml"));
        QCOMPARE(navigator.top().properties.value("message").toString(), ToastHelper::tooManyAttempts);
        // The toast is the last entry, so the page it covers is the one before it.
        QCOMPARE(*navigator.entries().at(navigator.entries().size() - 2).name, QString("/step_one"));
    }

    // The phone comes from the service: in the styled line it is escaped, so "<" stays a character.
    void informationLine_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("leadCode");
        QTest::addColumn<bool>("styled");
        QTest::newRow("step one") << "OTP_STEP_ONE" << "LEAD-09" << false;
        QTest::newRow("step four after LEAD-01") << "OTP_STEP_FOUR" << "LEAD-01" << false;
        QTest::newRow("step four after LEAD-09") << "OTP_STEP_FOUR" << "LEAD-09" << true;
    }
    void informationLine()
    {
        QFETCH(QString, mode);
        QFETCH(QString, leadCode);
        QFETCH(bool, styled);
        Countdown countdown;
        // Holds characters that markup would interpret, so a plain line must repeat it unchanged
        // and the styled one must escape it.
        const QString phone = "09<i>1&";
        QCOMPARE(countdown.controller.isInformationStyled(mode, leadCode), styled);
        const QString line = countdown.controller.information(mode, leadCode, phone);
        if (!styled) {
            QCOMPARE(line, "Mã OTP đã được gửi về số điện thoại " + phone + " Vui lòng nhập để tiếp tục");
            return;
        }
        QVERIFY(line.startsWith("Quý khách đã có thông tin đăng ký ở Tavrin với số điện thoại&nbsp; <b>09&lt;i&gt;1&amp;</b> vui lòng"));
        // The styled line names the phone twice; the check of its start sees only the first, so
        // the count covers the second.
        QCOMPARE(line.count("<b>09&lt;i&gt;1&amp;</b>"), 2);
    }
};

QTEST_MAIN(TestOtpCountdown)
#include "test_otp_countdown.moc"
