// The OTP screen: its resend and wrong-code limits.
#include "demo_host.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"
#include "speed_clock.h"

#include <QQuickItem>

namespace {

// Three resends are allowed; the fourth leaves the OTP screen with the limit toast.
QCoro::Task<int> resendLimit(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    context.clock.setFactor(20);   // the 30-second wait before each resend takes 1.5 s
    co_await admin.call("POST", QStringLiteral("reset"));
    co_await configure(&context.host, &context.customer, context.config);
    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("001090001234"), QString());
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    QQuickItem *resend = co_await customer.waitForItem(QStringLiteral("resendButton"));
    QQuickItem *seconds = co_await customer.waitForItem(QStringLiteral("countdownSeconds"));
    for (int press = 1; press <= 4; ++press) {
        co_await customer.pause(1700);
        expect(customer.findVisible(QStringLiteral("otpScreen")) != nullptr, QStringLiteral("still on the OTP screen before press %1").arg(press));
        shot(customer, QStringLiteral("otp_resend_%1").arg(press));
        journeyLine(QStringLiteral("OTP countdown shows %1").arg(textOf(seconds).trimmed()));
        if (press == 4) context.clock.setFactor(1);   // the limit toast stays up for its real time
        customer.tap(resend);
        co_await settle(customer);
    }
    co_await waitForGone(customer, QStringLiteral("otpScreen"));
    co_await customer.waitForItem(QStringLiteral("stepOneScreen"));
    co_await customer.waitForItem(QStringLiteral("toastSheet"), 2000);
    shot(customer, QStringLiteral("resend_limit_toast"));
    const QStringList requests = co_await admin.requestLines();
    expect(requests.count(QStringLiteral("POST /user-api/lead-auth/public/api/register")) == 4,
           QStringLiteral("one registration and three resends reached the service; the fourth press sent nothing"));
    context.clock.setFactor(1);
    journeyLine(QStringLiteral("RESULT back on /step_one after the resend limit"));
    co_return 0;
}

// Three wrong codes are allowed; the fourth returns the customer to step one.
QCoro::Task<int> wrongOtpLimit(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await admin.call("POST", QStringLiteral("reset"));
    co_await configure(&context.host, &context.customer, context.config);
    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("001090001234"), QString());
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    const QString right = co_await admin.otp();
    const QString wrong = right == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    for (int attempt = 1; attempt <= 4; ++attempt) {
        co_await typeOtp(customer, wrong);
        QQuickItem *confirm = co_await customer.waitForItem(QStringLiteral("confirmButton"));
        customer.tap(confirm);
        for (int waited = 0; confirm->property("isLoading").toBool() || waited < 100; waited += 20) co_await customer.pause(20);
        shot(customer, QStringLiteral("wrong_otp_%1").arg(attempt));
        if (attempt < 4) co_await customer.pause(1300);   // the service's message goes away
    }
    co_await waitForGone(customer, QStringLiteral("otpScreen"), 10000);
    co_await customer.waitForItem(QStringLiteral("stepOneScreen"));
    co_await settle(customer);
    shot(customer, QStringLiteral("back_on_step_one"));
    const QStringList requests = co_await admin.requestLines();
    expect(requests.count(QStringLiteral("POST //user-api/lead-auth/public/api/confirmOTP")) == 4,
           QStringLiteral("four confirmations reached the service"));
    journeyLine(QStringLiteral("RESULT back on /step_one after four wrong codes"));
    co_return 0;
}

static const JourneyRegistration registered{{QStringLiteral("resend-limit"), resendLimit},
                                            {QStringLiteral("wrong-otp-limit"), wrongOtpLimit}};

} // namespace
