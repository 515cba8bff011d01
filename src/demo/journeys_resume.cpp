// Returning customers, one journey per recorded step: the service holds a lead at a step and a
// type; the customer types the same phone and ID number on step one, confirms the OTP the service
// sends, and the module opens the screen of that step (what the screen shows comes from the
// lead). A lead of a special number goes through step two first, whose choice leads on by the
// same step. A step that leads to no screen takes the customer back to step one with a message.
// The resumption without an OTP (LEAD-03) goes to step two, whose choice leads on in turn.
#include "demo_host.h"
#include "form_support.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"

#include "context/module_context.h"
#include "navigation/navigator_helper.h"

#include <QJSValue>
#include <QJsonObject>
#include <QQuickItem>
#include <vector>

namespace {

const QString kRegister = QStringLiteral("POST /user-api/lead-auth/public/api/register");
const QString kConfirm = QStringLiteral("POST //user-api/lead-auth/public/api/confirmOTP");
const QString kNoScreen = QStringLiteral("Có lỗi xảy ra, vui lòng thử lại sau");

// What the customer does once the resumed screen has opened.
enum class Then {
    stop,        // the screen is checked; the journey ends there
    decline,     // step two: "no special number", then the screen the recorded step names
    handOver,    // step 4.2 filled and sent, then the confirmation to the host's payload
};

struct ResumeRow {
    QString name;        // the journey is "resume-<name>"
    QString lastStep;    // the lead's recorded step
    QString type;        // the lead's type
    bool withOtp;        // false: the service resumes at once (LEAD-03), without an OTP
    QString route;       // the route opened after step one (and the OTP)
    QString screen;      // its screen's item
    Then then;
    QString nextRoute;   // after the step-two choice
    QString nextScreen;
};

const QString kStepOne = QStringLiteral("/step_one");
const QString kStepTwo = QStringLiteral("/step_two");
const QString kStepThree = QStringLiteral("/step_three");
const QString kFourOne = QStringLiteral("/step_four_point_one");
const QString kFourTwo = QStringLiteral("/step_four_point_two");

const std::vector<ResumeRow> &rows()
{
    static const std::vector<ResumeRow> table{
        {"1", "1", "", true, kStepTwo, "stepTwoScreen", Then::decline, kStepThree, "stepThreeScreen"},
        {"2", "2", "", true, kStepThree, "stepThreeScreen", Then::stop, {}, {}},
        {"3-1", "3-1", "", true, kStepThree, "stepThreeScreen", Then::stop, {}, {}},
        {"3-3", "3-3", "", true, kFourOne, "stepFourPointOneScreen", Then::stop, {}, {}},
        {"4-1", "4-1", "", true, kFourTwo, "stepFourPointTwoScreen", Then::handOver, {}, {}},
        {"4-2", "4-2", "", true, kFourTwo, "stepFourPointTwoScreen", Then::stop, {}, {}},
        {"special", "4-1", "SPECIAL", true, kStepTwo, "stepTwoScreen", Then::decline, kFourTwo, "stepFourPointTwoScreen"},
        {"opened", "4", "", true, kStepOne, "stepOneScreen", Then::stop, {}, {}},
        {"lead-03-4", "4", "", false, kStepTwo, "stepTwoScreen", Then::decline, kStepTwo, "stepTwoScreen"},
    };
    return table;
}

QString lastRoute(JourneyContext &context) { return context.module.navigation().routingHistory().last(); }

// What the screen the customer resumed at shows of the lead.
QCoro::Task<void> checkScreen(ScriptedCustomer &customer, const ResumeRow &row, QString route, QString screen)
{
    QQuickItem *page = customer.findVisible(screen);
    if (route == kStepTwo && row.type == QLatin1String("SPECIAL") && row.withOtp) {
        QVariant value = page->property("routeArguments");
        if (value.metaType() == QMetaType::fromType<QJSValue>()) value = value.value<QJSValue>().toVariant();
        const QVariantMap arguments = value.toMap();
        expect(arguments.value(QStringLiteral("lastStep")).toString() == row.lastStep,
               QStringLiteral("step two was opened with the recorded step \"%1\"").arg(row.lastStep));
    } else if (route == kStepThree) {
        expect(customer.findVisible(QStringLiteral("startButton")) != nullptr, QStringLiteral("step three's introduction asks to start"));
    } else if (route == kFourOne) {
        QQuickItem *permanent = co_await customer.waitForItem(QStringLiteral("residentialAddress"));
        co_await waitForLoaded(customer);
        expect(placesShown(permanent)
                   == QStringList({QStringLiteral("Hà Nội"), QStringLiteral("Quận Minh Họa"), QStringLiteral("Phường Mẫu")}),
               QStringLiteral("step 4.1 shows the lead's permanent address"));
    } else if (route == kFourTwo) {
        QQuickItem *userName = co_await customer.waitForItem(QStringLiteral("userNameField"));
        co_await waitForLoaded(customer);
        expect(textOf(inputOf(userName)) == kStepFourPhone, QStringLiteral("step 4.2 shows the lead's phone as the user name"));
    }
}

QCoro::Task<int> resume(JourneyContext context, ResumeRow row)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    // the sandbox holds the lead at its step; the customer comes back with the same phone and ID
    const QJsonObject lead{{QStringLiteral("pid"), kSpecimenPid}, {QStringLiteral("phone"), kStepFourPhone},
                           {QStringLiteral("lastStep"), row.lastStep}, {QStringLiteral("type"), row.type}};
    co_await startFresh(context, &admin, QStringLiteral("session"), lead);
    if (!row.withOtp) {
        const QJsonObject resumeAtOnce{{QStringLiteral("codes"), QJsonObject{{QStringLiteral("register"), QStringLiteral("LEAD-03")}}}};
        co_await admin.call("POST", QStringLiteral("scenario"), resumeAtOnce);
    }
    if (row.then == Then::handOver) {
        // step 4.1 went with the permanent address as the current one, where the card goes
        const QJsonObject sameAddress{{QStringLiteral("leadPatch"), QJsonObject{{QStringLiteral("isUseCurAddress"), true}}}};
        co_await admin.call("POST", QStringLiteral("scenario"), sameAddress);
    }
    co_await enterIdentity(customer, kStepFourPhone, kSpecimenPid, QString());
    if (row.withOtp) {
        co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
        // (the OTP screen goes away on success: nothing of it is read after the tap)
        co_await typeOtp(customer, co_await admin.otp());
        shot(customer, QStringLiteral("resume_%1_otp").arg(row.name));
        customer.tap(co_await customer.waitForItem(QStringLiteral("confirmButton")));
    }
    if (row.route == kStepOne) {
        // no screen for the step: back on step one, told so
        co_await waitForGone(customer, QStringLiteral("otpScreen"), 10000);
        co_await customer.waitForItem(row.screen);
        co_await expectToast(customer, kNoScreen, QStringLiteral("resume_%1").arg(row.name));
        expect(lastRoute(context) == kStepOne, QStringLiteral("the customer is back on step one"));
    } else {
        co_await arrive(customer, row.route, row.screen, QStringLiteral("resume_%1").arg(row.name));
        co_await checkScreen(customer, row, row.route, row.screen);
    }
    const QStringList requests = co_await admin.requestLines();
    expect(requests.mid(0, row.withOtp ? 2 : 1)
               == (row.withOtp ? QStringList({kRegister, kConfirm}) : QStringList({kRegister})),
           row.withOtp ? QStringLiteral("the service was asked for the OTP and its confirmation")
                       : QStringLiteral("the service resumed the lead without an OTP"));

    if (row.then == Then::decline) {
        customer.tap(co_await customer.waitForItem(QStringLiteral("declineLink")));
        if (row.nextRoute == kStepTwo) {
            // the choice went through but the step names no screen: the customer stays, told so
            co_await expectToast(customer, kNoScreen, QStringLiteral("resume_%1_declined").arg(row.name));
            expect(lastRoute(context) == kStepTwo, QStringLiteral("the customer stays on step two"));
        } else {
            co_await arrive(customer, row.nextRoute, row.nextScreen, QStringLiteral("resume_%1_declined").arg(row.name));
            co_await checkScreen(customer, row, row.nextRoute, row.nextScreen);
        }
    } else if (row.then == Then::handOver) {
        co_await throughStepFourPointTwo(context, &admin, QString(), false);
        co_await confirmToHandOver(context, admin);
    }
    journeyLine(QStringLiteral("RESULT recorded step \"%1\" type \"%2\" resumed at %3")
                    .arg(row.lastStep, row.type, lastRoute(context)));
    co_return 0;
}

// one journey per row: "resume-<name>"
const struct ResumeJourneys {
    ResumeJourneys()
    {
        for (const ResumeRow &row : rows())
            JourneyRegistration({{QStringLiteral("resume-") + row.name, [row](JourneyContext context) { return resume(context, row); }}});
    }
} registered;

} // namespace
