// The OTP screen: resending, and its resend and wrong-code limits.
#include "demo_host.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"
#include "speed_clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <stdexcept>

namespace {

// Three resends are allowed; the fourth leaves the OTP screen with the limit toast.
QCoro::Task<int> resendLimit(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    context.clock.setFactor(20);   // the 30-second wait before each resend takes 1.5 s
    co_await startFresh(context, &admin);
    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("001090001234"), QString());
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    // Both items are looked up once and used for all four presses, which holds only while the same
    // OTP screen stays open. The check before each press confirms that it does.
    QQuickItem *resend = co_await customer.waitForItem(QStringLiteral("resendButton"));
    QQuickItem *seconds = co_await customer.waitForItem(QStringLiteral("countdownSeconds"));
    for (int press = 1; press <= 4; ++press) {
        // At factor 20, 1.7 s of real time are 34 s on the sped-up clock, 4 s more than the wait
        // needs. A shorter pause, or a lower factor without a longer pause, would tap while
        // resending is still locked.
        co_await customer.pause(1700);
        expect(customer.findVisible(QStringLiteral("otpScreen")) != nullptr, QStringLiteral("still on the OTP screen before press %1").arg(press));
        shot(customer, QStringLiteral("otp_resend_%1").arg(press));
        journeyLine(QStringLiteral("OTP countdown shows %1").arg(textOf(seconds).trimmed()));
        if (press == 4) context.clock.setFactor(1);   // the limit toast stays up for its real time
        customer.tap(resend);
        co_await settle(customer);
    }
    // The order follows the customer's way out: the OTP screen goes, step one shows, and the toast
    // must still be visible there. The short limit of 2000 fits a toast that is due at once.
    co_await waitForGone(customer, QStringLiteral("otpScreen"));
    co_await customer.waitForItem(QStringLiteral("stepOneScreen"));
    co_await customer.waitForItem(QStringLiteral("toastSheet"), 2000);
    shot(customer, QStringLiteral("resend_limit_toast"));
    const QStringList requests = co_await admin.requestLines();
    // A resend posts the same line as the first registration, so one plus three gives 4. A count
    // of 5 would mean that the fourth press was sent too.
    expect(requests.count(QStringLiteral("POST /user-api/lead-auth/public/api/register")) == 4,
           QStringLiteral("one registration and three resends reached the service; the fourth press sent nothing"));
    context.clock.setFactor(1);
    journeyLine(QStringLiteral("RESULT back on /step_one after the resend limit"));
    co_return 0;
}

// The customer asks for the OTP again and types the code that arrived last: the service accepts
// the session of the first registration, which the module keeps, and step two opens.
QCoro::Task<int> resendThenConfirm(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    const QString registerLine = QStringLiteral("POST /user-api/lead-auth/public/api/register");
    context.clock.setFactor(20);   // the 30-second wait before a resend takes 1.5 s
    co_await startFresh(context, &admin);
    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("001090012345"), QString());
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    QQuickItem *resend = co_await customer.waitForItem(QStringLiteral("resendButton"));
    co_await customer.pause(1700);
    shot(customer, QStringLiteral("otp_before_resend"));
    customer.tap(resend);
    // The first matching line is the registration itself, so the second one marks the resend.
    // Without this wait the code read below could still be the one from before the resend.
    for (int waited = 0; (co_await admin.requestLines()).count(registerLine) < 2; waited += 50) {
        if (waited > 10000) throw std::runtime_error("the resend did not reach the service");
        co_await customer.pause(50);
    }
    // Back to normal speed before the code is typed, so that the rest of the journey runs on real
    // time.
    context.clock.setFactor(1);
    co_await typeOtp(customer, co_await admin.otp());
    shot(customer, QStringLiteral("otp_after_resend"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("confirmButton")));
    co_await arrive(customer, QStringLiteral("/step_two"), QStringLiteral("stepTwoScreen"), QStringLiteral("step_two_after_resend"));

    // The whole list is compared, not only counts, so a different order or one extra request in it
    // fails the check.
    const QStringList requests = co_await admin.printedRequestLines();
    expect(requests == QStringList({registerLine, registerLine, QStringLiteral("POST //user-api/lead-auth/public/api/confirmOTP")}),
           QStringLiteral("the sandbox received the registration, the resend and one confirmation"));
    // the sessions the service issued, from its recorded replies, against the one confirmed
    QStringList issued;
    // Collects the session from each reply to a registration, oldest first. Paths that end in
    // "/register" cover both the registration and the resend, and leave out confirmOTP.
    for (const QJsonValue &entry : (co_await admin.call("GET", QStringLiteral("requests"))).toArray()) {
        const QJsonObject reply = QJsonDocument::fromJson(
            entry[QStringLiteral("reply")][QStringLiteral("body")].toString().toUtf8()).object();
        if (entry[QStringLiteral("path")].toString().endsWith(QStringLiteral("/register")))
            issued << reply[QStringLiteral("data")][QStringLiteral("sessionToConfirmed")].toString();
    }
    const QString confirmed = (co_await admin.bodyOf(QStringLiteral("public/api/confirmOTP")))
                                  .value(QStringLiteral("sessionToConfirmed")).toString();
    // The size is tested first, so the indexing is never reached with fewer than two entries. The
    // two sessions must also differ, or the last comparison would prove nothing: with A and B
    // issued, confirming A passes and B fails, while A and A fail at once.
    expect(issued.size() == 2 && issued[0] != issued[1] && confirmed == issued[0],
           QStringLiteral("the confirmation carried the first session, not the resend's"));
    journeyLine(QStringLiteral("RESULT reached /step_two after a resend"));
    co_return 0;
}

// Three wrong codes are allowed; the fourth returns the customer to step one.
QCoro::Task<int> wrongOtpLimit(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await startFresh(context, &admin);
    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("001090001234"), QString());
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    // Read once, after the OTP screen has opened, and turned into a code that cannot match by
    // accident. No resend happens in this journey, so it serves every attempt.
    const QString wrong = wrongCode(co_await admin.otp());
    for (int attempt = 1; attempt <= 4; ++attempt) {
        co_await confirmCode(customer, wrong, QStringLiteral("wrong_otp_%1").arg(attempt));
        // There is no pause after the fourth attempt, because the screen then leaves by itself and
        // the wait below covers it.
        if (attempt < 4) co_await customer.pause(1300);   // the service's message goes away
    }
    co_await waitForGone(customer, QStringLiteral("otpScreen"), 10000);
    // Here the way back is step one, whereas four wrong final codes lead back to the confirmation.
    co_await customer.waitForItem(QStringLiteral("stepOneScreen"));
    co_await settle(customer);
    shot(customer, QStringLiteral("back_on_step_one"));
    const QStringList requests = co_await admin.requestLines();
    // The fourth code is still sent, so the limit takes effect on its refusal. The line names the
    // public path; the final OTP's confirmation uses the private one and would not be counted.
    expect(requests.count(QStringLiteral("POST //user-api/lead-auth/public/api/confirmOTP")) == 4,
           QStringLiteral("four confirmations reached the service"));
    journeyLine(QStringLiteral("RESULT back on /step_one after four wrong codes"));
    co_return 0;
}

// Pairs each name with its journey at static initialization; the journeys themselves do not start
// here.
static const JourneyRegistration registered{{QStringLiteral("resend-limit"), resendLimit},
                                            {QStringLiteral("resend-then-confirm"), resendThenConfirm},
                                            {QStringLiteral("wrong-otp-limit"), wrongOtpLimit}};

} // namespace
