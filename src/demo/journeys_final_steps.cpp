// The end of the journey: the final confirmation, the contract, the final OTP and the success
// screen, whose "Hoàn thành" hands the final reply to the host. Each journey resumes a customer
// whose recorded step is "4-2" and opens the confirmation the way step 4.2's submission does.
#include "demo_host.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"
#include "success/final_confirmation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <stdexcept>

namespace {

// The ID number typed at step one to reach the confirmation. QStringList::count matches a whole
// line, so the two request lines below must equal the recorded ones character for character, the
// double slash in kConfirmOtp included.
const QString kSpecimenPid = QStringLiteral("001090012345");
const QString kRegisterOtp = QStringLiteral("POST /user-api/lead-auth/private/api/registerOTP");
const QString kConfirmOtp = QStringLiteral("POST //user-api/lead-auth/private/api/confirmOTP");

// A returning customer past step 4.2: registration, the OTP, and the confirmation opened over
// step 4.2.
QCoro::Task<void> reachConfirmation(JourneyContext &context, SandboxAdmin &admin)
{
    ScriptedCustomer &customer = context.customer;
    // A named value, because g++ 12 does not take a braced list inside a co_await. startFresh gets
    // it before the identity is entered, so the service already holds the recorded step when the
    // customer registers.
    const QJsonObject pastStepFour{{QStringLiteral("lastStep"), QStringLiteral("4-2")}};
    co_await startFresh(context, &admin, QStringLiteral("scenario"), pastStepFour);
    co_await enterIdentity(customer, QStringLiteral("0912345678"), kSpecimenPid, QString());
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    // The code is read from the sandbox only once the OTP route is open, after the registration
    // that the code belongs to.
    co_await typeOtp(customer, co_await admin.otp());
    customer.tap(co_await customer.waitForItem(QStringLiteral("confirmButton")));
    co_await customer.waitForRoute(QStringLiteral("/step_four_point_two"));
    // step 4.2 loads behind the loading overlay, which takes every tap until it is done
    co_await customer.waitForItem(QStringLiteral("stepFourPointTwoScreen"));
    co_await waitForGone(customer, QStringLiteral("globalLoadingOverlay"), 20000);
    // This plain call has nothing to await, so the wait for the button below is what tells that
    // the confirmation is on screen. Callers rely on finding it open and settled, and take a shot
    // or tap right away.
    ekyc::openFinalConfirmation(context.module);
    co_await customer.waitForItem(QStringLiteral("finalConfirmButton"));
    co_await settle(customer);
}

// Waits until the web view has drawn the contract, and takes the shot.
QCoro::Task<void> contractDrawn(ScriptedCustomer &customer, QString shotName)
{
    co_await customer.waitForItem(QStringLiteral("contractWebView"), 20000);
    co_await waitForGone(customer, QStringLiteral("contractLoading"), 20000);
    // The loading mark also goes away when the fetch fails, so its absence alone does not prove a
    // drawn contract. After a retry this check shows as well that the earlier failure message has
    // been taken down.
    expect(customer.findVisible(QStringLiteral("contractFailure")) == nullptr, QStringLiteral("the contract was drawn"));
    co_await customer.pause(300);   // the engine's frame reaches the window
    shot(customer, shotName);
}

// "Xác nhận" on the confirmation, up to the OTP screen in its step-four mode.
QCoro::Task<void> openFinalOtp(ScriptedCustomer &customer, QString shotName)
{
    customer.tap(co_await customer.waitForItem(QStringLiteral("finalConfirmButton")));
    // The OTP screen of step one has the same object name. It is no longer a match here, since
    // reachConfirmation waited for step 4.2 before it opened the confirmation.
    co_await customer.waitForItem(QStringLiteral("otpScreen"));
    co_await settle(customer);
    shot(customer, shotName);
}

// The sandbox's final reply, as it sent it.
QCoro::Task<QJsonObject> finalReply(SandboxAdmin &admin)
{
    // Stays an empty object when no confirmation was recorded; the caller has to check for that.
    QJsonObject reply;
    // Keeps the last match, so after several confirmations the newest reply wins. The "private" in
    // the path leaves out step one's confirmation, which goes to public/api/confirmOTP. The
    // sandbox records a reply's body as text, hence the second parse.
    for (const QJsonValue &entry : (co_await admin.call("GET", QStringLiteral("requests"))).toArray())
        if (entry[QStringLiteral("path")].toString().endsWith(QStringLiteral("private/api/confirmOTP")))
            reply = QJsonDocument::fromJson(entry[QStringLiteral("reply")][QStringLiteral("body")].toString().toUtf8()).object();
    co_return reply;
}

} // namespace

// From the confirmation: the contract and back, the final OTP, the success screen and "Hoàn
// thành"; the host's payload is the service's final reply.
QCoro::Task<void> confirmToHandOver(JourneyContext &context, SandboxAdmin &admin)
{
    // Expects the confirmation to be open and settled, as reachConfirmation leaves it, for the
    // first shot is taken without a wait. The request counts at the end also need a sandbox that
    // has seen no final OTP request and no final confirmation before this call.
    ScriptedCustomer &customer = context.customer;
    shot(customer, QStringLiteral("final_confirmation"));
    // The link is only part of the declaration's text, so a tap on the middle of the item could
    // miss it; tapLink looks for the link's own area.
    tapLink(co_await customer.waitForItem(QStringLiteral("declaration2")), QStringLiteral("contract"));
    co_await customer.waitForRoute(QStringLiteral("/ekyc_contract"));
    co_await contractDrawn(customer, QStringLiteral("contract"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("contractAgree")));
    // "contractAgree" leads back to the confirmation and does not itself ask for the OTP, so the
    // button there still has to be pressed. Settling first keeps that tap from landing during the
    // transition.
    co_await customer.waitForItem(QStringLiteral("finalConfirmButton"));
    co_await settle(customer);

    co_await openFinalOtp(customer, QStringLiteral("final_otp"));
    co_await typeOtp(customer, co_await admin.otp());
    customer.tap(co_await customer.waitForItem(QStringLiteral("confirmButton")));
    co_await arrive(customer, QStringLiteral("/success_page"), QStringLiteral("successScreen"), QStringLiteral("success"));

    customer.tap(co_await customer.waitForItem(QStringLiteral("successDone")));
    // Polls, because the reply may reach the host some time after the tap. The text is tested
    // before each pause, so a reply that is already there costs no wait. With steps of 50 the
    // limit of 10000 is first exceeded at 10050, after 201 pauses.
    for (int waited = 0; context.host.lastSuccess.isEmpty(); waited += 50) {
        if (waited > 10000) throw std::runtime_error("the host received no success call");
        co_await customer.pause(50);
    }
    journeyLine(QStringLiteral("HOST payload ") + context.host.lastSuccess);
    const QJsonObject payload = QJsonDocument::fromJson(context.host.lastSuccess.toUtf8()).object();
    const QJsonObject reply = co_await finalReply(admin);
    // The test for an empty reply must stay: a missing key reads as undefined on both sides, and
    // two undefined values compare equal, so an empty payload against an empty reply would
    // otherwise pass.
    expect(!reply.isEmpty() && payload[QStringLiteral("status")] == reply[QStringLiteral("status")]
               && payload[QStringLiteral("code")] == reply[QStringLiteral("code")]
               && payload[QStringLiteral("message")] == reply[QStringLiteral("message")],
           QStringLiteral("the host received the final reply's status, code and message"));
    // The payload carries "data" as a string of JSON, while the service's reply has it as an
    // object. Parsing the string first compares keys and values, so spacing and key order make no
    // difference.
    expect(QJsonDocument::fromJson(payload[QStringLiteral("data")].toString().toUtf8()).object()
               == reply[QStringLiteral("data")].toObject(),
           QStringLiteral("the host received the final reply's data, every key as the service sent it"));
    // filter matches part of a string, so an event that has more text around this name is found
    // too. A size of 1 also rules out a success that is reported twice.
    expect(context.host.events.filter(QStringLiteral("REGISTER_eKYC_SUCCESS_ALL")).size() == 1,
           QStringLiteral("the success event reached the host"));
    const QStringList requests = co_await admin.printedRequestLines();
    expect(requests.count(kRegisterOtp) == 1 && requests.count(kConfirmOtp) == 1,
           QStringLiteral("one final OTP request and one confirmation reached the service"));
}

namespace {

// confirm → contract → back → final OTP → success → "Hoàn thành".
QCoro::Task<int> finalSteps(JourneyContext context)
{
    SandboxAdmin admin;
    co_await reachConfirmation(context, admin);
    co_await confirmToHandOver(context, admin);
    journeyLine(QStringLiteral("RESULT the account is open and the host holds the final reply"));
    co_return 0;
}

// Four wrong final codes: the OTP screen leaves after its pause, back to the confirmation.
QCoro::Task<int> finalOtpWrong(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await reachConfirmation(context, admin);
    co_await openFinalOtp(customer, QStringLiteral("final_otp"));
    // Made from the code just issued, since a fixed wrong code could by chance be the right one.
    // The same wrong code serves all four attempts.
    const QString wrong = wrongCode(co_await admin.otp());
    for (int attempt = 1; attempt <= 4; ++attempt)
        co_await confirmCode(customer, wrong, QStringLiteral("final_otp_wrong_%1").arg(attempt));
    co_await waitForGone(customer, QStringLiteral("otpScreen"), 10000);
    co_await customer.waitForItem(QStringLiteral("finalConfirmButton"));
    co_await settle(customer);
    shot(customer, QStringLiteral("back_on_confirmation"));
    const QStringList requests = co_await admin.requestLines();
    // A count of four means that the last attempt was sent as well: the screen leaves after the
    // fourth refusal, not in place of a fourth request.
    expect(requests.count(kConfirmOtp) == 4, QStringLiteral("four confirmations reached the service"));
    expect(context.host.lastSuccess.isEmpty(), QStringLiteral("the host received no success"));
    journeyLine(QStringLiteral("RESULT back on the confirmation after four wrong final codes"));
    co_return 0;
}

// The service refuses the final OTP request once: its message, the confirmation stays, and a
// second press opens the OTP screen.
QCoro::Task<int> finalOtpRequestFailure(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await reachConfirmation(context, admin);
    // Set only after the confirmation is open. It is not limited to one use, unlike the contract
    // fault further down, so it has to be withdrawn before the second press.
    const QJsonObject refuse{{QStringLiteral("codes"), QJsonObject{{QStringLiteral("registerOtp"), QStringLiteral("LEAD-99")}}}};
    co_await admin.call("POST", QStringLiteral("scenario"), refuse);
    customer.tap(co_await customer.waitForItem(QStringLiteral("finalConfirmButton")));
    QQuickItem *toast = co_await customer.waitForItem(QStringLiteral("toastSheet"));
    co_await settle(customer);
    shot(customer, QStringLiteral("final_otp_request_refused"));
    // The text is read while the toast is still up; the item is not touched again after the wait
    // for it to go.
    journeyLine(QStringLiteral("TOAST ") + textOf(descendant(toast, QStringLiteral("toastText"))));
    expect(customer.findVisible(QStringLiteral("otpScreen")) == nullptr, QStringLiteral("the OTP screen did not open"));
    co_await waitForGone(customer, QStringLiteral("toastSheet"));
    expect(!customer.findVisible(QStringLiteral("finalConfirmButton"))->property("isLoading").toBool(),
           QStringLiteral("\"Xác nhận\" has no spinner once the reply is in"));

    // A JSON null under the same key takes the forced code back, so the next OTP request is
    // answered normally.
    const QJsonObject accept{{QStringLiteral("codes"), QJsonObject{{QStringLiteral("registerOtp"), QJsonValue::Null}}}};
    co_await admin.call("POST", QStringLiteral("scenario"), accept);
    co_await openFinalOtp(customer, QStringLiteral("final_otp_after_retry"));
    const QStringList requests = co_await admin.requestLines();
    // The refused request counts too, because it reached the sandbox: one refused and one accepted
    // make two.
    expect(requests.count(kRegisterOtp) == 2, QStringLiteral("the refused request and the second one reached the service"));
    journeyLine(QStringLiteral("RESULT the final OTP request was refused once, then the OTP screen opened"));
    co_return 0;
}

// The contract cannot be fetched: the page says so, "Thử lại" loads it, "Đồng ý" returns.
QCoro::Task<int> contractFailure(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await reachConfirmation(context, admin);
    // "times" is 1, so only the first fetch gets the 503 and the retry succeeds with nothing to
    // reset. The fault must be in place before the link is tapped, as the page fetches the
    // contract when it opens.
    const QJsonObject fault{{QStringLiteral("method"), QStringLiteral("GET")}, {QStringLiteral("path"), QStringLiteral("contract")},
                            {QStringLiteral("status"), 503}, {QStringLiteral("times"), 1}};
    co_await admin.call("POST", QStringLiteral("faults"), fault);
    tapLink(co_await customer.waitForItem(QStringLiteral("declaration2")), QStringLiteral("contract"));
    QQuickItem *failure = co_await customer.waitForItem(QStringLiteral("contractFailureText"));
    co_await settle(customer);
    shot(customer, QStringLiteral("contract_failed"));
    expect(textOf(failure) == QStringLiteral("Không tải được hợp đồng. Vui lòng kiểm tra kết nối và thử lại."),
           QStringLiteral("the page says the contract could not be loaded"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("contractRetry")));
    co_await contractDrawn(customer, QStringLiteral("contract_after_retry"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("contractAgree")));
    co_await customer.waitForItem(QStringLiteral("finalConfirmButton"));
    journeyLine(QStringLiteral("RESULT the contract failed once, loaded on retry, and the customer returned"));
    co_return 0;
}

// Built during static initialization, which ties each name to its journey without running it. A
// new journey in this file needs a pair here to be registered.
static const JourneyRegistration registered{{QStringLiteral("final-steps"), finalSteps},
                                            {QStringLiteral("final-otp-wrong"), finalOtpWrong},
                                            {QStringLiteral("final-otp-request-failure"), finalOtpRequestFailure},
                                            {QStringLiteral("contract-failure"), contractFailure}};

} // namespace

// Clicks a link inside a text item by probing a grid of points 4 apart, starting at 2, and taking
// the middle hit. For a link from x 100 to 160 in a text 20 high, the hits are x 102 to 158 (15
// per row) on rows 2, 6, 10, 14 and 18. That makes 75, and index 37 is the point (130, 10). Taking
// a real hit, not the centre of an outline, also works for a link that wraps onto a second line.
void tapLink(QQuickItem *text, const QString &target)
{
    QList<QPointF> on;
    for (int y = 2; y < text->height(); y += 4)
        for (int x = 2; x < text->width(); x += 4) {
            // linkAt is called by name because the C++ class behind QML's Text is not public. It
            // takes reals, so the integer coordinates are passed as qreal. It gives an empty
            // string where there is no link.
            QString href;
            QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, href), Q_ARG(qreal, x), Q_ARG(qreal, y));
            if (href == target) on << QPointF(x, y);
        }
    // Must come before the click, since taking the middle of an empty list would read out of
    // range.
    if (on.isEmpty()) throw std::runtime_error("no link to " + target.toStdString());
    // The click goes to the window in scene coordinates, not to the item, so anything lying over
    // the text would receive it. Callers therefore open the screen fully before they call this.
    QTest::mouseClick(text->window(), Qt::LeftButton, Qt::NoModifier, text->mapToScene(on.at(on.size() / 2)).toPoint());
}
