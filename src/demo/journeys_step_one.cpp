// Step one: the identity, and a phone number changed for a known ID.
#include "demo_host.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"

#include <QJsonObject>
#include <QQuickItem>

namespace {

// The ID number is known with another phone: the customer switches to the new phone.
QCoro::Task<int> phoneChange(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    // The record the service already holds: the ID number entered below, but under another phone.
    // That mismatch is what brings up the dialog.
    QJsonObject earlier{{QStringLiteral("phone"), QStringLiteral("0987654321")}, {QStringLiteral("pid"), QStringLiteral("079201000123")},
                        {QStringLiteral("lastStep"), QStringLiteral("")}};
    co_await startFresh(context, &admin, QStringLiteral("session"), earlier);
    // The same ID number as in the earlier record with a different phone; were the phones equal,
    // there would be no change to offer.
    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("079201000123"), QString());
    QQuickItem *dialog = co_await customer.waitForItem(QStringLiteral("alertDialog"));
    co_await settle(customer);
    shot(customer, QStringLiteral("lead_02_dialog"));
    // The title is looked up before its text is read, so a dialog without one fails the check
    // instead of reaching textOf.
    expect(descendant(dialog, QStringLiteral("alertTitle")) && textOf(descendant(dialog, QStringLiteral("alertTitle"))) == QStringLiteral("Thông báo"),
           QStringLiteral("the dialog is titled \"Thông báo\""));
    customer.tap(co_await customer.waitForItem(QStringLiteral("alertButton0")));   // "Sử dụng SĐT mới"
    co_await arrive(customer, QStringLiteral("/otp_step_one"), QStringLiteral("otpScreen"), QStringLiteral("otp_after_phone_change"));

    const QStringList requests = co_await admin.printedRequestLines();
    // The full list is compared in order, so an additional request or a phone change sent before
    // the registration fails too.
    expect(requests == QStringList({QStringLiteral("POST /user-api/lead-auth/public/api/register"),
                                    QStringLiteral("POST /user-api/lead-auth/public/api/update-phone")}),
           QStringLiteral("the sandbox received the registration, then the phone change"));
    const QJsonObject registration = co_await admin.bodyOf(QStringLiteral("public/api/register"));
    const QJsonObject change = co_await admin.bodyOf(QStringLiteral("public/api/update-phone"));
    // The bodies are compared as whole objects. Since they must be equal, checking the phone in
    // one of them covers both.
    expect(registration == change && change.value(QStringLiteral("phone")).toString() == QStringLiteral("0912345678"),
           QStringLiteral("the phone change carries the same body with the new phone"));
    journeyLine(QStringLiteral("RESULT reached /otp_step_one after the phone change"));
    co_return 0;
}

// Built during static initialization, which makes the journey available under its name before main
// starts.
static const JourneyRegistration registered{{QStringLiteral("phone-change"), phoneChange}};

} // namespace
