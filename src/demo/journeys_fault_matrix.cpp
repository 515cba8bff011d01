// The fault matrix: for one request of the module, each fault the sandbox can inject is put on
// that request in turn (once), the customer triggers it on the real screens, and the journey
// notes what the customer is left with: the message shown, whether anything still turns, and
// whether the screen still lets the customer go on. Finally the request goes through without a
// fault and the customer must reach what comes next. Each outcome is printed as a MATRIX line
// (scripts/reliability.sh gathers them into docs/reliability.md).
#include "capture_journey_support.h"
#include "demo_host.h"
#include "form_support.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"
#include "speed_clock.h"
#include "step_four_two_form.h"

#include "context/module_context.h"
#include "helpers/build_settings.h"
#include "success/final_confirmation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// ---- the faults

struct Fault {
    // Appears in the MATRIX line and in the list of faults that went badly. Its first 12
    // characters, with spaces turned into underscores, also label the screenshot: "HTTP 500" gives
    // matrix_HTTP_500.
    QString name;
    // Sent to the sandbox as one JSON object after inject() has added the method, the path and a
    // count of one. It stays empty for a refusal, which has its own call.
    QJsonObject settings;   // laid into the sandbox's fault (status, body, patch, delays)
    // A refused connection cannot show up among the sandbox's received requests, so both matrices
    // count such a request as sent without looking for it there.
    bool refuse = false;    // the listener refuses connections instead
    // matrixFor() skips these faults for a row whose reply is a page, since there are no JSON
    // fields to change or misread.
    bool jsonOnly = false;  // a change of a JSON reply (not for a page)
    // Turns the judgement round: the customer must reach the row's next item, and a message is not
    // asked for. The next fault then starts from a fresh reach, because the customer has moved
    // past the trigger.
    bool passes = false;    // a reply the module can take: the customer goes on as without a fault
};

// Reads a positive whole number from the environment. An unset variable, text that is not a
// number, zero and a negative value all give the fallback, so "500" gives 500 while "abc" and "0"
// give the default.
int envMs(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// The delays outlast the time-outs the matrix runs with (its settings file): the reply, or the
// rest of its body, comes too late.
std::vector<Fault> faults(bool partner)
{
    // Both delay faults use this one value, so the variable moves them together. It has to stay
    // above the module's time-outs: with a shorter delay the reply would arrive in time and the
    // row would show a success instead of a fault.
    const int late = envMs("FAULT_MATRIX_LATE_MS", 9000);
    // These are fields of the reply body, laid in through "patch". The "status" here is the
    // service's own word for the outcome, whereas "status" directly in a fault's settings, as in
    // the HTTP 500 entry, is the HTTP status code.
    QJsonObject failure{{QStringLiteral("status"), QStringLiteral("FAIL")},
                        {QStringLiteral("code"), QStringLiteral("SYS-99")},
                        {QStringLiteral("message"), QStringLiteral("Hệ thống đang bận, vui lòng thử lại sau")},
                        {QStringLiteral("data"), QJsonValue::Null}};
    // The reply remains valid JSON, but each field has another type than in the failure above: a
    // number, a boolean and an array where strings belong, and a string for the data. Parsing
    // succeeds, so only the module's type checks can catch it.
    QJsonObject wrongTypes{{QStringLiteral("status"), 7}, {QStringLiteral("code"), false},
                           {QStringLiteral("message"), QJsonArray{1}}, {QStringLiteral("data"), QStringLiteral("x")}};
    // The partner service answers with other fields. handedOver() accepts only the number 0 as
    // statusCode, so both the 9 and the string "zero" must come out as failures.
    if (partner) {
        failure = {{QStringLiteral("statusCode"), 9}, {QStringLiteral("statusMessage"), QStringLiteral("System busy")}};
        wrongTypes = {{QStringLiteral("statusCode"), QStringLiteral("zero")}, {QStringLiteral("statusMessage"), 5},
                      {QStringLiteral("errorType"), QJsonArray{}}};
    }
    // The values after the settings are refuse, jsonOnly and passes, in that order; "false, true"
    // therefore marks a JSON-only fault. The faults run in this order, and one that leaves the
    // customer able to go on is followed by the next on the same screen, without a restart.
    return {
        {QStringLiteral("time-out before the reply"), {{QStringLiteral("delayMs"), late}}},
        {QStringLiteral("stall inside the body"), {{QStringLiteral("bodyDelayMs"), late}}},
        {QStringLiteral("HTTP 500"),
         {{QStringLiteral("status"), 500}, {QStringLiteral("body"), QStringLiteral("<html>busy</html>")},
          {QStringLiteral("contentType"), QStringLiteral("text/html")}}},
        {QStringLiteral("not JSON"),
         {{QStringLiteral("body"), QStringLiteral("<html>maintenance</html>")}, {QStringLiteral("contentType"), QStringLiteral("text/html")}},
         false, true},
        {QStringLiteral("wrong JSON types"), {{QStringLiteral("patch"), wrongTypes}}, false, true},
        {QStringLiteral("FAIL reply"), {{QStringLiteral("patch"), failure}}, false, true},
        {QStringLiteral("connection refused"), {}, true},
    };
}

// The second table: a hostile service. The other origin a redirect points to is the sandbox under
// another host name ("localhost" for "127.0.0.1"): whatever the module sent there would be recorded
// under kElsewhere.
const QString kElsewhere = QStringLiteral("elsewhere");

// Works on a copy, as replace() changes the string in place. A base that does not hold the
// loopback address comes back unchanged; the redirect then stays on the same host and only the
// kElsewhere prefix tells its requests apart.
QString otherOrigin(const QString &base)
{
    QString other = base;
    return other.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
}

// A reply of `count` entries for the lists that come from the service (step two's numbers, step
// 4.2's cards); empty for any other request.
QString longList(const QString &path, int count)
{
    QString entries;
    // A starting size, not a limit: 100,000 entries reserve room for 9,000,000 characters at once,
    // which spares most of the repeated growing and copying while the loop appends.
    entries.reserve(count * 90);
    const bool cards = path.endsWith(QLatin1String("cardInfo"));
    // The empty string tells hostileFaults() that the request has no list, and it then leaves out
    // the 100,000-entry fault.
    if (!cards && !path.endsWith(QLatin1String("special-account"))) return {};
    for (int i = 0; i < count; ++i) {
        // The comma goes before each entry but the first, since JSON allows none after the last.
        if (i) entries += QLatin1Char(',');
        // The index makes each entry distinct. Account numbers start at 10000000, so they keep
        // eight digits over the whole list: with 100,000 entries the last is 10099999.
        entries += cards ? QStringLiteral("{\"cardType\":\"CARD%1\",\"title\":\"Thẻ ghi nợ %1\",\"urlImg\":\"\","
                                          "\"description\":[\"Miễn phí phát hành\"],\"descriptionNew\":[]}").arg(i)
                         : QStringLiteral("{\"account\":\"%1\",\"onlineFeeAmount\":\"2000000\",\"offlineFeeAmount\":\"3000000\"}")
                               .arg(10000000 + i);
    }
    // The entries are wrapped in an ordinary success reply, so the length of the list is the only
    // unusual thing about it.
    return QStringLiteral("{\"status\":\"SUCCESS\",\"code\":\"00\",\"message\":\"\",\"path\":\"\",\"requestId\":\"\",\"data\":{")
           + (cards ? QStringLiteral("\"cards\":[") : QStringLiteral("\"vip8\":[")) + entries + QStringLiteral("]}}");
}

std::vector<Fault> hostileFaults(const QString &method, const QString &path, const QString &base)
{
    // A 307 obliges the client to repeat the same method and body at the new address, while
    // clients commonly turn a POST into a GET on a 302. With 307, a module that followed the
    // redirect would carry the customer's data along, which is what the count under kElsewhere is
    // to reveal.
    const int redirect = method == QLatin1String("GET") ? 302 : 307;
    // Only the kind is named here; the sandbox itself produces the malformed bytes. The string has
    // to match a kind the sandbox knows.
    auto framing = [](const char *kind) { return QJsonObject{{QStringLiteral("framing"), QString::fromLatin1(kind)}}; };
    // A readable beginning followed by 1,048,576 letters (1 << 20). The reply is well formed and a
    // plain failure, so what is tried is how the screen copes with the length. The report cuts the
    // text to 200 characters.
    const QJsonObject longMessage{{QStringLiteral("status"), QStringLiteral("FAIL")}, {QStringLiteral("code"), QStringLiteral("SYS-99")},
                                  {QStringLiteral("message"), QStringLiteral("Hệ thống đang bận ") + QString(1 << 20, QLatin1Char('x'))},
                                  {QStringLiteral("data"), QJsonValue::Null}};
    // The entries that end in "true" for passes still bring a complete reply. The redirect to the
    // same origin can succeed because inject() applies a fault once: the first request gets the
    // redirect, and the repeated one to the same path gets the normal answer.
    std::vector<Fault> all{
        {QStringLiteral("redirect to the same origin"),
         {{QStringLiteral("status"), redirect},
          {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Location"), base + path}}}},
         false, false, true},
        {QStringLiteral("redirect to another origin"),
         {{QStringLiteral("status"), redirect},
          {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Location"), otherOrigin(base) + kElsewhere + QLatin1Char('/') + path}}}}},
        {QStringLiteral("redirect to plain HTTP"),
         {{QStringLiteral("status"), redirect},
          {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Location"), QString(base).replace(QStringLiteral("https:"), QStringLiteral("http:")) + kElsewhere}}}}},
        {QStringLiteral("negative chunk size"), framing("negative-chunk")},
        {QStringLiteral("overflowing chunk size"), framing("overflowing-chunk")},
        {QStringLiteral("chunk size not hexadecimal"), framing("non-hex-chunk")},
        {QStringLiteral("body longer than declared"), framing("longer-than-declared")},
        {QStringLiteral("endless headers"), framing("endless-headers")},
        {QStringLiteral("reply larger than the cap (declared)"), framing("oversized")},
        {QStringLiteral("reply larger than the cap (streamed)"), framing("oversized-stream")},
        {QStringLiteral("reply that never closes its connection"), framing("never-closes"), false, false, true},
        {QStringLiteral("1 MB message"), {{QStringLiteral("patch"), longMessage}}, false, true},
    };
    // Built only for the two list requests. The reply is valid however long it is, so passes is
    // set and the customer must get to the next item with all the entries loaded.
    const QString list = longList(path, 100000);
    if (!list.isEmpty()) all.push_back({QStringLiteral("100,000 entries"), {{QStringLiteral("body"), list}}, false, true, true});
    return all;
}

// ---- what the customer is left with

const QStringList kMessageItems{QStringLiteral("toastText"), QStringLiteral("alertParagraph"), QStringLiteral("messageText"),
                                QStringLiteral("contractFailureText"), QStringLiteral("daoError"), QStringLiteral("cameraMessage")};

// Walks the item tree depth first and adds to `out`. An invisible item ends the walk for its whole
// branch, so a message kept ready in a hidden dialog is not reported as shown. A null item adds
// nothing.
void collectMessages(QQuickItem *item, QStringList &out)
{
    if (!item || !item->isVisible()) return;
    if (kMessageItems.contains(item->objectName())) {
        const QString text = textOf(item).simplified();
        // White space is collapsed first, so the same text shown by two items, or broken over
        // lines differently, is noted once.
        if (!text.isEmpty() && !out.contains(text)) out << text;
    }
    for (QQuickItem *child : item->childItems()) collectMessages(child, out);
}

// Tells whether a visible item is a progress sign, in three ways: by a known object name, by a
// true isLoading property, or by its type together with a true running property. An item without
// the property gives an invalid variant, which reads as false. The item must not be null.
bool turning(QQuickItem *item)
{
    static const QStringList spinners{QStringLiteral("globalLoadingOverlay"), QStringLiteral("captureProgress"),
                                      QStringLiteral("contractLoading")};
    if (spinners.contains(item->objectName())) return true;
    if (item->property("isLoading").toBool()) return true;
    // Types written in QML get generated class names with a suffix, and the C++ controls carry a
    // prefix, as in QQuickBusyIndicator. Hence the comparison with a part of the name and not the
    // whole.
    const QString type = QString::fromLatin1(item->metaObject()->className());
    return (type.contains(QLatin1String("BusyIndicator")) || type.startsWith(QLatin1String("EKycProgressCircle")))
        && item->property("running").toBool();
}

// Walks the tree as collectMessages() does, but lists what it finds by object name, or by class
// name when it has none. Repeats are kept, so two unnamed indicators of one type appear twice.
void collectSpinners(QQuickItem *item, QStringList &out)
{
    if (!item || !item->isVisible()) return;
    if (turning(item)) out << (item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : item->objectName());
    for (QQuickItem *child : item->childItems()) collectSpinners(child, out);
}

// The polling loops ask for the root at each round, so no item pointer is kept across a pause in
// which the screens may change.
QQuickItem *root(ScriptedCustomer &customer) { return customer.contentRoot(); }

QStringList messagesShown(QQuickItem *top)
{
    QStringList out;
    collectMessages(top, out);
    return out;
}

QStringList spinnersShown(QQuickItem *top)
{
    QStringList out;
    collectSpinners(top, out);
    return out;
}

// A message a customer can act on: words, not a code, a markup or a programmer's term.
bool understandable(const QString &message)
{
    // Three things make a message technical: one of the listed words (in this spelling and case),
    // a brace or angle bracket anywhere, or a whole message that is a single token ending in
    // digits. "ERROR-1234" fails by the last rule, while a sentence with a number inside it
    // passes.
    static const QRegularExpression technical(
        QStringLiteral("\\b(HTTP|null|undefined|NaN|JSON|QNetwork\\w*|Exception|SSL|TLS)\\b|[{}<>]|^[\\w-]*\\d+$"));
    // The length sorts out bare codes and single short words: "SYS-99" has six characters and is
    // refused before the pattern matters.
    return message.size() >= 8 && !technical.match(message).hasMatch();
}

// ---- the requests

struct Row {
    // The name also makes the journey's name through slug(), and the list of hostile rows picks
    // rows by this exact text. Renaming a row here means changing it there as well.
    QString name;           // as the matrix names the request
    // receivedCount() compares this path with the logged one after taking off leading slashes and
    // the query, so a slash at the start here would keep the request from being found.
    QString method, path;   // where the fault goes (path without a leading slash)
    bool page = false;      // the reply is a page, not JSON
    // To the point where the next trigger sends the request (from any state: a fresh start).
    std::function<QCoro::Task<void>(JourneyContext &, SandboxAdmin &)> reach;
    // Sends the request again the way the customer would on the current screen.
    std::function<QCoro::Task<void>(JourneyContext &, SandboxAdmin &)> trigger;
    // Any item that marks the place will do: the final OTP request uses the confirm button, as its
    // confirmation lies over another screen.
    QString screen;         // the screen on which the outcome shows
    // It must not be visible before the trigger. underFault() stops waiting as soon as it sees
    // this item and takes it as proof that the request succeeded.
    QString next;           // an item that shows the request went through
    QString entry = {};     // the screen before, where a request sent on opening may leave the customer
};

bool visible(ScriptedCustomer &customer, const QString &name) { return customer.findVisible(name) != nullptr; }

// The name is taken by value so that the coroutine keeps its own copy while it is suspended.
QCoro::Task<void> tapWhenShown(ScriptedCustomer &customer, QString name)
{
    tapInView(customer, co_await customer.waitForItem(name, 20000));
}

// A retry control on screen is what the customer presses; otherwise the row's own action.
QCoro::Task<bool> tapRetry(ScriptedCustomer &customer)
{
    // Looks only at what is visible now and does not wait. On the first trigger no retry control
    // is there yet, so the answer is false and the caller performs the row's own action.
    for (const QString &name : {QStringLiteral("retryButton"), QStringLiteral("contractRetry"), QStringLiteral("cardsRetryButton")}) {
        if (QQuickItem *retry = customer.findVisible(name)) {
            tapInView(customer, retry);
            co_return true;
        }
    }
    co_return false;
}

// A returning customer whose recorded step is `lastStep`, on step two (a special number not yet
// declined); `leadPatch` shapes both leads.
QCoro::Task<void> onStepTwo(JourneyContext &context, SandboxAdmin &admin, QString lastStep, QJsonObject leadPatch = {})
{
    QJsonObject scenario{{QStringLiteral("codes"), QJsonObject{{QStringLiteral("register"), QStringLiteral("LEAD-03")}}},
                         {QStringLiteral("lastStep"), lastStep}};
    // Without a patch the key is left out of the scenario altogether, so the sandbox gets no
    // instruction about the leads.
    if (!leadPatch.isEmpty()) scenario.insert(QStringLiteral("leadPatch"), leadPatch);
    // The scenario has to be in place before the identity is entered, because the registration is
    // the request it shapes.
    co_await startFresh(context, &admin, QStringLiteral("scenario"), scenario);
    co_await enterIdentity(context.customer, kStepFourPhone, kSpecimenPid, QString());
    co_await context.customer.waitForItem(QStringLiteral("stepTwoScreen"));
    // Waiting for the link as well as the screen matters to the rows whose trigger taps it: the
    // request is then sent by the trigger, after the fault has been set, and not while the
    // customer is still on the way.
    co_await context.customer.waitForItem(QStringLiteral("declineLink"));
    co_await settle(context.customer);
}

QCoro::Task<void> noOverlay(ScriptedCustomer &customer) { co_await waitForGone(customer, QStringLiteral("globalLoadingOverlay"), 20000); }

QCoro::Task<void> onFrontCamera(JourneyContext &context, SandboxAdmin &admin)
{
    co_await resumeAtStepThree(context, admin);
    context.customer.tap(co_await context.customer.waitForItem(QStringLiteral("startButton")));
    co_await context.customer.waitForItem(QStringLiteral("frontCameraScreen"));
    co_await context.customer.pause(400);   // the camera starts
}

QCoro::Task<void> onBackCamera(JourneyContext &context, SandboxAdmin &admin)
{
    ScriptedCustomer &customer = context.customer;
    co_await onFrontCamera(context, admin);
    customer.tap(co_await customer.waitForEnabled(QStringLiteral("captureButton")));
    QQuickItem *review = co_await customer.waitForItem(QStringLiteral("frontReviewScreen"), 20000);
    co_await settle(customer);
    // The OTP screen has a button of the same name, so this one is looked up inside the review
    // screen.
    customer.tap(descendant(review, QStringLiteral("confirmButton")));
    co_await customer.waitForItem(QStringLiteral("backCameraScreen"));
    co_await customer.pause(400);
}

// A returning customer past step 4.2 with the final confirmation open over it.
QCoro::Task<void> onFinalConfirmation(JourneyContext &context, SandboxAdmin &admin)
{
    ScriptedCustomer &customer = context.customer;
    const QJsonObject sameAddress{{QStringLiteral("isUseCurAddress"), true}};
    // The recorded step decides which screen opens when the number is declined: with "4-2" that is
    // step 4.2, over which the confirmation is then opened.
    co_await onStepTwo(context, admin, QStringLiteral("4-2"), sameAddress);
    customer.tap(co_await customer.waitForItem(QStringLiteral("declineLink")));
    co_await customer.waitForItem(QStringLiteral("stepFourPointTwoScreen"));
    co_await noOverlay(customer);
    // Opened directly through the module, so the form of step 4.2 need not be filled in and its
    // submission does not become part of the rows that start here.
    ekyc::openFinalConfirmation(context.module);
    co_await customer.waitForItem(QStringLiteral("finalConfirmButton"));
    co_await settle(customer);
}

// Types the referrer's code and then waits up to 3 seconds for the earlier answer to vanish.
// Without that wait, underFault() could take the previous round's daoError for this round's
// message, or its daoName for a success.
QCoro::Task<void> typeReferrer(ScriptedCustomer &customer)
{
    QQuickItem *input = inputOf(co_await customer.waitForItem(QStringLiteral("daoField")));
    // The trigger runs once per fault on the same screen, so the code from the round before is
    // still in the field and would otherwise be added to.
    clearByKeys(customer, input);
    customer.type(input, QStringLiteral("DAO001"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("screenTitle")));   // the field is left
    // the look-up goes once the field has been left alone a while; the earlier answer goes with it
    for (int waited = 0; waited < 3000 && (customer.findVisible(QStringLiteral("daoName")) || customer.findVisible(QStringLiteral("daoError")));
         waited += 50)
        co_await customer.pause(50);
}

const QString kPrivate = QStringLiteral("user-api/lead-auth/private/api/");
const QString kPublic = QStringLiteral("user-api/lead-auth/public/api/");

std::vector<Row> rows()
{
    using Ctx = JourneyContext;
    // These requests are sent when a screen opens. The first trigger finds no retry control and
    // declines the number on step two; after a fault the customer presses the retry control if
    // there is one, or declines again if the fault led back to step two.
    const auto declineThenRetry = [](Ctx &context, SandboxAdmin &) -> QCoro::Task<void> {
        if (!co_await tapRetry(context.customer)) co_await tapWhenShown(context.customer, QStringLiteral("declineLink"));
    };
    const auto tapContinue = [](Ctx &context, SandboxAdmin &) -> QCoro::Task<void> {
        co_await tapWhenShown(context.customer, QStringLiteral("continueButton"));
    };
    const auto tapCapture = [](Ctx &context, SandboxAdmin &) -> QCoro::Task<void> {
        co_await context.customer.waitForEnabled(QStringLiteral("captureButton"), 20000);
        co_await context.customer.pause(300);   // a fresh frame after the last message
        // Waited for once more, since the button may have been disabled or replaced during the
        // pause; the item found before it is not reused.
        tapInView(context.customer, co_await context.customer.waitForEnabled(QStringLiteral("captureButton"), 20000));
    };
    // Stops on step two with "3-3" recorded, from where declining the number opens step 4.1. The
    // requests of that opening are thus left to the trigger.
    const auto onStepFourPointOne = [](Ctx &context, SandboxAdmin &admin) -> QCoro::Task<void> {
        co_await onStepTwo(context, admin, QStringLiteral("3-3"));
    };
    // The same for step 4.2: with "4-1" recorded, declining the number leads there.
    const auto onStepFourPointTwo = [](Ctx &context, SandboxAdmin &admin) -> QCoro::Task<void> {
        const QJsonObject sameAddress{{QStringLiteral("isUseCurAddress"), true}};
        co_await onStepTwo(context, admin, QStringLiteral("4-1"), sameAddress);
    };
    // Each row splits its journey at the request: reach stops just before it, and trigger sends
    // it. The trigger runs once per fault and once more without one, so it has to work from
    // whatever screen a survivable fault leaves behind. Rows without a last value have no entry
    // screen.
    return {
        {QStringLiteral("registration"), QStringLiteral("POST"), kPublic + QStringLiteral("register"), false,
         [](Ctx &context, SandboxAdmin &admin) -> QCoro::Task<void> {
             co_await startFresh(context, &admin);
             ScriptedCustomer &customer = context.customer;
             customer.type(inputOf(co_await customer.waitForItem(QStringLiteral("phoneField"))), kStepFourPhone);
             customer.type(inputOf(co_await customer.waitForItem(QStringLiteral("idField"))), kSpecimenPid);
         },
         tapContinue, QStringLiteral("stepOneScreen"), QStringLiteral("otpScreen")},
        {QStringLiteral("OTP confirmation"), QStringLiteral("POST"), kPublic + QStringLiteral("confirmOTP"), false,
         [](Ctx &context, SandboxAdmin &admin) -> QCoro::Task<void> {
             co_await startFresh(context, &admin);
             co_await enterIdentity(context.customer, kStepFourPhone, kSpecimenPid, QString());
             co_await context.customer.waitForItem(QStringLiteral("otpScreen"));
         },
         [](Ctx &context, SandboxAdmin &admin) -> QCoro::Task<void> {
             // The code is fetched from the sandbox at each trigger and not in reach, so a retry
             // types the code that the sandbox holds at that moment.
             co_await typeOtp(context.customer, co_await admin.otp());
             co_await tapWhenShown(context.customer, QStringLiteral("confirmButton"));
         },
         QStringLiteral("otpScreen"), QStringLiteral("stepTwoScreen")},
        {QStringLiteral("account-number search"), QStringLiteral("POST"), kPrivate + QStringLiteral("search/special-account"), false,
         [](Ctx &context, SandboxAdmin &admin) -> QCoro::Task<void> {
             co_await onStepTwo(context, admin, QStringLiteral("1"));
             context.customer.tap(co_await context.customer.waitForItem(QStringLiteral("tailOptionRadio")));
             context.customer.type(inputOf(co_await context.customer.waitForItem(QStringLiteral("tailField"))), QStringLiteral("68"));
         },
         [](Ctx &context, SandboxAdmin &) -> QCoro::Task<void> { co_await tapWhenShown(context.customer, QStringLiteral("searchButton")); },
         QStringLiteral("stepTwoScreen"), QStringLiteral("selectButton0")},
        {QStringLiteral("account-number choice"), QStringLiteral("POST"), kPrivate + QStringLiteral("select/special-account"), false,
         [](Ctx &context, SandboxAdmin &admin) -> QCoro::Task<void> {
             ScriptedCustomer &customer = context.customer;
             co_await onStepTwo(context, admin, QStringLiteral("1"));
             customer.tap(co_await customer.waitForItem(QStringLiteral("tailOptionRadio")));
             customer.type(inputOf(co_await customer.waitForItem(QStringLiteral("tailField"))), QStringLiteral("68"));
             co_await tapWhenShown(customer, QStringLiteral("searchButton"));
             co_await tapWhenShown(customer, QStringLiteral("selectButton2"));
             co_await customer.waitForItem(QStringLiteral("accountList"));
             co_await settle(customer);
         },
         [](Ctx &context, SandboxAdmin &) -> QCoro::Task<void> {
             QQuickItem *list = co_await context.customer.waitForItem(QStringLiteral("accountList"));
             QQuickItem *choose = descendantWithPrefix(list, QStringLiteral("chooseButton_"));
             // The exception is caught in matrixFor(), which prints it as the outcome of this
             // fault and carries on with the next one.
             if (!choose) throw std::runtime_error("the list offers no number");
             tapInView(context.customer, choose);
         },
         QStringLiteral("stepTwoScreen"), QStringLiteral("stepThreeScreen")},
        {QStringLiteral("ID front upload"), QStringLiteral("POST"), kPrivate + QStringLiteral("pid/front"), false, onFrontCamera,
         tapCapture, QStringLiteral("frontCameraScreen"), QStringLiteral("frontReviewScreen")},
        {QStringLiteral("ID back upload"), QStringLiteral("POST"), kPrivate + QStringLiteral("pid/back"), false, onBackCamera,
         tapCapture, QStringLiteral("backCameraScreen"), QStringLiteral("backReviewScreen")},
        {QStringLiteral("face video upload"), QStringLiteral("POST"), kPrivate + QStringLiteral("pid/liveness"), false,
         [](Ctx &context, SandboxAdmin &admin) -> QCoro::Task<void> {
             co_await resumeAtStepThree(context, admin);
             co_await throughStepThree(context.customer);
         },
         [](Ctx &context, SandboxAdmin &) -> QCoro::Task<void> {
             // after "Thử lại" the screen films again by itself
             if (visible(context.customer, QStringLiteral("livenessInstructionScreen")))
                 co_await tapWhenShown(context.customer, QStringLiteral("startButton"));
         },
         QStringLiteral("livenessScreen"), QStringLiteral("stepFourPointOneScreen")},
        {QStringLiteral("step 4.1 lead (get-lead)"), QStringLiteral("GET"), kPrivate + QStringLiteral("get-lead"), false,
         onStepFourPointOne, declineThenRetry, QStringLiteral("stepFourPointOneScreen"), QStringLiteral("residentialAddress"), QStringLiteral("stepTwoScreen")},
        {QStringLiteral("province catalogues"), QStringLiteral("GET"), QStringLiteral("user-api/static/province/find-all"), false,
         onStepFourPointOne, declineThenRetry, QStringLiteral("stepFourPointOneScreen"), QStringLiteral("residentialAddress"), QStringLiteral("stepTwoScreen")},
        {QStringLiteral("step 4.1 submission"), QStringLiteral("POST"), kPrivate + QStringLiteral("additional/information"), false,
         [onStepFourPointOne](Ctx &context, SandboxAdmin &admin) -> QCoro::Task<void> {
             // The helper is captured by value because rows() has long returned when the journey
             // runs. It stops on step two; the tap that follows opens step 4.1 without a fault, so
             // only the submission is left for the trigger.
             co_await onStepFourPointOne(context, admin);
             co_await tapWhenShown(context.customer, QStringLiteral("declineLink"));
             co_await context.customer.waitForItem(QStringLiteral("residentialAddress"), 20000);
             co_await noOverlay(context.customer);
             co_await settle(context.customer);
         },
         tapContinue, QStringLiteral("stepFourPointOneScreen"), QStringLiteral("stepFourPointTwoScreen")},
        {QStringLiteral("step 4.2 lead (leadInfo)"), QStringLiteral("GET"), kPrivate + QStringLiteral("leadInfo"), false,
         onStepFourPointTwo, declineThenRetry, QStringLiteral("stepFourPointTwoScreen"), QStringLiteral("branchBox"), QStringLiteral("stepTwoScreen")},
        {QStringLiteral("card catalogue (cardInfo)"), QStringLiteral("GET"), kPrivate + QStringLiteral("cardInfo"), false,
         onStepFourPointTwo, declineThenRetry, QStringLiteral("stepFourPointTwoScreen"), QStringLiteral("multipleCards"), QStringLiteral("stepTwoScreen")},
        {QStringLiteral("step 4.2 submission"), QStringLiteral("POST"), kPrivate + QStringLiteral("stepFourSubmit"), false,
         [onStepFourPointTwo](Ctx &context, SandboxAdmin &admin) -> QCoro::Task<void> {
             ScriptedCustomer &customer = context.customer;
             co_await onStepFourPointTwo(context, admin);
             co_await tapWhenShown(customer, QStringLiteral("declineLink"));
             co_await customer.waitForItem(QStringLiteral("stepFourPointTwoScreen"));
             co_await waitLoaded(customer);
             // no card: the form is complete with the e-mail and the branch
             co_await fill(customer, QStringLiteral("emailField"), kEmail);
             co_await check(customer, QStringLiteral("primeCardButtons"), 1);
             co_await chooseBranch(customer);
         },
         tapContinue, QStringLiteral("stepFourPointTwoScreen"), QStringLiteral("finalConfirmButton")},
        {QStringLiteral("referrer look-up"), QStringLiteral("GET"), kPrivate + QStringLiteral("daoInfo"), false,
         [onStepFourPointTwo](Ctx &context, SandboxAdmin &admin) -> QCoro::Task<void> {
             co_await onStepFourPointTwo(context, admin);
             co_await tapWhenShown(context.customer, QStringLiteral("declineLink"));
             co_await context.customer.waitForItem(QStringLiteral("stepFourPointTwoScreen"));
             co_await noOverlay(context.customer);
             co_await settle(context.customer);
         },
         [](Ctx &context, SandboxAdmin &) -> QCoro::Task<void> { co_await typeReferrer(context.customer); },
         QStringLiteral("stepFourPointTwoScreen"), QStringLiteral("daoName")},
        {QStringLiteral("final OTP request"), QStringLiteral("POST"), kPrivate + QStringLiteral("registerOTP"), false,
         onFinalConfirmation,
         [](Ctx &context, SandboxAdmin &) -> QCoro::Task<void> { co_await tapWhenShown(context.customer, QStringLiteral("finalConfirmButton")); },
         QStringLiteral("finalConfirmButton"), QStringLiteral("otpScreen")},
        {QStringLiteral("contract"), QStringLiteral("GET"), QStringLiteral("contract"), true, onFinalConfirmation,
         [](Ctx &context, SandboxAdmin &) -> QCoro::Task<void> {
             // After a failed load the contract screen offers its retry control; on the first
             // trigger, or back at the confirmation, the link in the declaration is tapped
             // instead.
             if (co_await tapRetry(context.customer)) co_return;
             tapLink(co_await context.customer.waitForItem(QStringLiteral("declaration2")), QStringLiteral("contract"));
         },
         QStringLiteral("contractScreen"), QStringLiteral("contractWebView")},
        {QStringLiteral("final OTP confirmation"), QStringLiteral("POST"), kPrivate + QStringLiteral("confirmOTP"), false,
         [](Ctx &context, SandboxAdmin &admin) -> QCoro::Task<void> {
             // Passes through the final OTP request without a fault, because the code screen opens
             // only after that request has succeeded.
             co_await onFinalConfirmation(context, admin);
             co_await tapWhenShown(context.customer, QStringLiteral("finalConfirmButton"));
             co_await context.customer.waitForItem(QStringLiteral("otpScreen"));
         },
         [](Ctx &context, SandboxAdmin &admin) -> QCoro::Task<void> {
             co_await typeOtp(context.customer, co_await admin.otp());
             co_await tapWhenShown(context.customer, QStringLiteral("confirmButton"));
         },
         QStringLiteral("otpScreen"), QStringLiteral("successDone")},
    };
}

// ---- one request under every fault

struct Outcome {
    QStringList messages;
    // What still turned after the settling time and before any dialog was closed. canGoOn relies
    // on a second look, taken after the dialogs are gone.
    QStringList spinners;
    bool sent = false;      // the request reached the service
    bool canGoOn = false;   // the screen is still there to try again
    // Counts as a way on, yet matrixFor() reaches the request anew for the next fault, since the
    // trigger does not work from step one.
    bool startAgain = false;   // the attempt limit sent the customer back to step one, as designed
    bool wentOn = false;       // the customer reached what comes next
    int elsewhere = 0;         // requests that reached the other origin
    QString note;
};

// The requests received at `path` (or under it, with `under`).
QCoro::Task<int> receivedCount(SandboxAdmin &admin, QString path, bool under = false)
{
    int count = 0;
    for (const QString &line : co_await admin.requestLines()) {
        // A logged line begins with the method, then a space and the target. "POST
        // /user-api/x?y=1" becomes "/user-api/x" here and "user-api/x" after the loop below. The
        // method is not compared, so requests of any method to the path are counted.
        QString target = line.section(QLatin1Char(' '), 1).section(QLatin1Char('?'), 0, 0);
        while (target.startsWith(QLatin1Char('/'))) target.remove(0, 1);
        // The prefix match serves kElsewhere, where the redirect adds the original path behind the
        // prefix.
        if (target == path || (under && target.startsWith(path))) ++count;
    }
    co_return count;
}

// Closes what stands in the way: a dialog by its "Thử lại" (else its first button), then the toasts.
QCoro::Task<void> dismiss(ScriptedCustomer &customer)
{
    // At most three dialogs are closed, one per round, so a dialog that keeps coming back cannot
    // hold the journey here.
    for (int round = 0; round < 3; ++round) {
        QQuickItem *dialog = customer.findVisible(QStringLiteral("alertDialog"));
        if (!dialog) dialog = customer.findVisible(QStringLiteral("alert_dialog_liveness"));
        if (!dialog) break;
        // The first button is the fallback. The loop below asks for alertButton0, alertButton1 and
        // so on until one is missing, and a button labelled "Thử lại" takes its place.
        QQuickItem *chosen = descendant(dialog, QStringLiteral("alertButton0"));
        for (int i = 0; QQuickItem *button = descendant(dialog, QStringLiteral("alertButton%1").arg(i)); ++i)
            if (button->property("modelData").toString() == QStringLiteral("Thử lại")) chosen = button;
        if (!chosen) break;
        customer.tap(chosen);
        co_await customer.pause(300);
    }
    co_await waitForGone(customer, QStringLiteral("toastSheet"), 15000);
}

// Puts the fault on the next `method` request to `path` (the listener refusing, for a refusal),
// and lifts it.
QCoro::Task<void> inject(SandboxAdmin &admin, const Fault &fault, QString method, QString path)
{
    // A refusal hits the whole listener, so method and path play no part. The 60,000 ms are an
    // upper bound that lift() normally cuts short: with the default patience the pauses before
    // lifting add up to at most 25 + 10 + 0.3 seconds. A much longer patience would need a longer
    // refusal.
    if (fault.refuse) {
        const QJsonObject minute{{QStringLiteral("ms"), 60000}};
        co_await admin.call("POST", QStringLiteral("refuse"), minute);
        co_return;
    }
    QJsonObject injected = fault.settings;
    injected.insert(QStringLiteral("method"), method);
    injected.insert(QStringLiteral("path"), path);
    // Once only: if the module or the customer repeats the request, the second one gets the normal
    // reply.
    injected.insert(QStringLiteral("times"), 1);
    co_await admin.call("POST", QStringLiteral("faults"), injected);
}

QCoro::Task<void> lift(SandboxAdmin &admin, const Fault &fault)
{
    // Uses the same call that inject() chose. It is needed even for a fault that applies once,
    // because a request that was not sent would leave the fault waiting for a later one.
    co_await admin.call(QByteArrayLiteral("DELETE"), fault.refuse ? QStringLiteral("refuse") : QStringLiteral("faults"));
}

QCoro::Task<Outcome> underFault(JourneyContext &context, SandboxAdmin &admin, const Row &row, const Fault &fault)
{
    ScriptedCustomer &customer = context.customer;
    Outcome outcome;
    // Counts are compared before and after, since the log also holds what reach and earlier faults
    // sent to this path.
    const int before = co_await receivedCount(admin, row.path);
    const int elsewhereBefore = co_await receivedCount(admin, kElsewhere, true);
    co_await inject(admin, fault, row.method, row.path);
    co_await row.trigger(context, admin);
    // the outcome: a message, or the next screen; then whatever turned must stop
    const int patienceMs = envMs("FAULT_MATRIX_PATIENCE_MS", 25000);
    int waited = 0;
    // Ends at the first message or at the next screen, whichever comes first. If neither comes
    // within the patience, the messages stay empty and the row reports "(none)".
    for (; waited < patienceMs; waited += 50) {
        outcome.messages = messagesShown(root(customer));
        if (!outcome.messages.isEmpty() || visible(customer, row.next)) break;
        co_await customer.pause(50);
    }
    // Up to 10 more seconds for progress signs to stop, as a message can appear while an overlay
    // is still fading. What turns after that is reported.
    for (int settleMs = 0; settleMs < 10000 && !spinnersShown(root(customer)).isEmpty(); settleMs += 50) co_await customer.pause(50);
    co_await customer.pause(300);
    // A second look catches messages that came after the first one, without listing those already
    // noted.
    for (const QString &more : messagesShown(root(customer)))
        if (!outcome.messages.contains(more)) outcome.messages << more;
    outcome.spinners = spinnersShown(root(customer));
    shot(customer, QStringLiteral("matrix_") + fault.name.left(12).replace(QLatin1Char(' '), QLatin1Char('_')));
    // Lifted before the dialog is closed: pressing "Thử lại" may send the request again at once,
    // and that one must not meet the fault.
    co_await lift(admin, fault);
    // Read before dismiss(), so that a retry which succeeds from the dialog is not mistaken for
    // the faulty reply having been accepted.
    outcome.wentOn = visible(customer, row.next);
    if (outcome.wentOn && !fault.passes) outcome.note = QStringLiteral("went on as if it had succeeded");
    outcome.elsewhere = (co_await receivedCount(admin, kElsewhere, true)) - elsewhereBefore;
    co_await dismiss(customer);
    // Looked at again with the dialogs closed, because a retry may have started something turning.
    // It gets up to 10 seconds to finish before it counts against the customer's way on.
    QStringList turningStill = spinnersShown(root(customer));
    for (int settleMs = 0; settleMs < 10000 && !turningStill.isEmpty(); settleMs += 50) {
        co_await customer.pause(50);
        turningStill = spinnersShown(root(customer));
    }
    outcome.sent = fault.refuse || (co_await receivedCount(admin, row.path)) > before;
    // Either the screen itself or, for requests sent on opening, the screen before it leaves the
    // customer able to try again. An empty entry is ignored.
    const auto shown = [&] { return visible(customer, row.screen) || (!row.entry.isEmpty() && visible(customer, row.entry)); };
    for (int back = 0; back < 3000 && !shown(); back += 50) co_await customer.pause(50);   // a screen coming back
    const bool onScreen = shown();
    outcome.canGoOn = onScreen && turningStill.isEmpty();
    if (!turningStill.isEmpty()) outcome.note += QStringLiteral(" still turning: ") + turningStill.join(QLatin1Char(','));
    else if (!onScreen && outcome.note.isEmpty()) outcome.note = QStringLiteral("left for ") + customer.currentRoute();
    // The limit is recognised by this phrase in the message. It counts as the designed way out
    // only when the customer has also left the row's screen and stands on step one; the note then
    // replaces "left for".
    const bool limit = std::any_of(outcome.messages.cbegin(), outcome.messages.cend(),
                                   [](const QString &m) { return m.contains(QStringLiteral("quá số lần cho phép")); });
    if (!onScreen && limit && visible(customer, QStringLiteral("stepOneScreen"))) {
        outcome.canGoOn = outcome.startAgain = turningStill.isEmpty();
        outcome.note = QStringLiteral("the attempt limit: back to step one to start again");
    }
    if (!onScreen) shot(customer, QStringLiteral("matrix_after_") + fault.name.left(12).replace(QLatin1Char(' '), QLatin1Char('_')));
    co_return outcome;
}

// Tabs separate the columns of a MATRIX line, so one inside a text would shift the rest, and a
// vertical bar would split a cell in a Markdown table.
QString cell(QString text) { return text.replace(QLatin1Char('|'), QLatin1Char('/')).replace(QLatin1Char('\t'), QLatin1Char(' ')); }

// One request under each fault of the first table, or (hostile) of the second.
Journey matrixFor(const Row &row, bool hostile = false)
{
    // The row is copied into the closure, as the caller's vector is gone when the journey runs.
    // The coroutine reads its captures through the closure object, which must therefore live until
    // the task has finished.
    return [row, hostile](JourneyContext context) -> QCoro::Task<int> {
        SandboxAdmin admin;
        ScriptedCustomer &customer = context.customer;
        context.host.setCloseCaptureAnswer(QStringLiteral("false"));
        QStringList failures;
        bool ready = false;   // the customer is where the trigger sends the request
        // The redirect faults need absolute addresses, which are built from the address the module
        // itself uses for its service.
        const QString base = context.module.settings().serviceBaseUrl(QStringLiteral("dev"));
        for (const Fault &fault : hostile ? hostileFaults(row.method, row.path, base) : faults(false)) {
            if (fault.jsonOnly && row.page) continue;
            Outcome outcome;
            // C++ does not allow co_await inside a catch block, so the handler only sets this flag
            // and the faults are lifted after it.
            bool stopped = false;
            try {
                // reached (again) when a fault led elsewhere
                if (!ready) co_await row.reach(context, admin);
                outcome = co_await underFault(context, admin, row, fault);
            } catch (const std::exception &error) {
                outcome.note = QStringLiteral("the journey stopped: ") + QString::fromUtf8(error.what());
                stopped = true;
            }
            if (stopped) {
                // The exception may have come at any point, before or after the fault was set, so
                // both kinds are lifted. The outcome keeps its default canGoOn of false, which
                // makes the next fault start with a fresh reach.
                co_await admin.call(QByteArrayLiteral("DELETE"), QStringLiteral("faults"));
                co_await admin.call(QByteArrayLiteral("DELETE"), QStringLiteral("refuse"));
            }
            if (fault.passes) {
                // taken as a reply: the customer went on, so the request is reached again for the next fault
                outcome.canGoOn = outcome.wentOn && outcome.spinners.isEmpty();
                ready = false;
            } else {
                // The next fault is tried on the same screen when the customer could go on there;
                // this also shows that one failure does not spoil the next attempt.
                ready = outcome.canGoOn && !outcome.startAgain;
            }
            const QString message = outcome.messages.join(QStringLiteral(" / "));
            // all_of is true for an empty list, so the check for at least one message has to come
            // first.
            const bool clear = !outcome.messages.isEmpty()
                && std::all_of(outcome.messages.cbegin(), outcome.messages.cend(), understandable);
            // Good means: a message the customer understands (or, for a reply that passes, the
            // next screen), nothing turning, a way on, a request that really reached the service,
            // and no request at the other origin.
            const bool good = (fault.passes ? outcome.wentOn : clear) && outcome.spinners.isEmpty() && outcome.canGoOn
                              && outcome.sent && outcome.elsewhere == 0;
            const QString shown = message.isEmpty() ? (fault.passes && outcome.wentOn ? QStringLiteral("- (went on)") : QStringLiteral("(none)"))
                                                    : message.left(200);
            // One arg() call with all the values fills the places in a single pass. With chained
            // calls, a "%1" inside a message or note would itself be replaced.
            QString line = QStringLiteral("MATRIX %1\t%2\t%3\t%4\t%5\t%6")
                               .arg(cell(row.name), cell(fault.name), cell(shown),
                                    outcome.spinners.isEmpty() ? QStringLiteral("none") : cell(outcome.spinners.join(QLatin1Char(','))),
                                    outcome.canGoOn ? QStringLiteral("yes") : QStringLiteral("no"),
                                    cell(outcome.sent ? outcome.note : QStringLiteral("the request never reached the service ") + outcome.note));
            // Only the hostile table has this seventh column.
            if (hostile) line += QLatin1Char('\t') + (outcome.elsewhere == 0 ? QStringLiteral("nothing") : QStringLiteral("%1 requests").arg(outcome.elsewhere));
            journeyLine(line);
            if (!good) failures << fault.name;
        }
        // no fault: the customer goes on
        bool through = false;
        try {
            // Also needed after a last fault that passes, which leaves the customer beyond the
            // trigger.
            if (!ready) co_await row.reach(context, admin);
            co_await dismiss(customer);
            co_await row.trigger(context, admin);
            co_await customer.waitForItem(row.next, 30000);
            co_await settle(customer);
            through = true;
        } catch (const std::exception &error) {
            journeyLine(QStringLiteral("NOTE %1").arg(QString::fromUtf8(error.what())));
        }
        shot(customer, QStringLiteral("matrix_through"));
        journeyLine(QStringLiteral("MATRIX %1\tno fault\t-\t-\t%2\treached %3")
                        .arg(cell(row.name), through ? QStringLiteral("yes") : QStringLiteral("no"), row.next));
        // Checked only after all the faults and the pass without a fault have been printed, so the
        // lines are complete even when an expectation does not hold.
        expect(through, QStringLiteral("%1: without a fault the customer reaches %2").arg(row.name, row.next));
        expect(failures.isEmpty(), QStringLiteral("%1: every fault left a message, nothing turning and a way on%2")
                                       .arg(row.name, failures.isEmpty() ? QString() : QStringLiteral(" (not: ") + failures.join(QStringLiteral(", ")) + QLatin1Char(')')));
        journeyLine(QStringLiteral("RESULT the fault matrix of %1 ran").arg(row.name));
        co_return 0;
    };
}

// ---- partner mode: the outcome goes to the host through "close_capture"

// A partner upload: the host opens `route`, the customer takes the picture (or films), the
// service's reply is handed over under data.<side>. The host answers "false": the customer stays
// and can try again.
struct PartnerRow {
    QString name, path, route, screen, side;
    // Chooses the control in partnerControl(): the record button for a video, the capture button
    // for a picture.
    bool video = false;
};

// A fresh sandbox whose partner service takes tokens made for this run, and the module on `route`.
QCoro::Task<void> openPartner(JourneyContext &context, SandboxAdmin &admin, const PartnerRow &row)
{
    co_await openPartnerRoute(context, &admin, row.route, QStringLiteral("vi"));
    co_await arrive(context.customer, row.route, row.screen, QStringLiteral("matrix_partner"));
}

// The control that sends the upload, once the screen offers it (the face video's once a face is
// in the frame).
QCoro::Task<QQuickItem *> partnerControl(ScriptedCustomer &customer, const PartnerRow &row)
{
    if (!row.video) {
        co_return co_await customer.waitForEnabled(QStringLiteral("captureButton"), 20000);
    }
    for (int waited = 0; textOf(customer.findVisible(QStringLiteral("livenessMessage"))) != QStringLiteral("Vui lòng ấn nút quay");
         waited += 50) {
        // After a fault, partnerMatrixFor() catches this as "no way to try again"; at any other
        // point it ends the attempt and is printed as the reason.
        if (waited > 30000) throw std::runtime_error("the record control was never offered");
        co_await customer.pause(50);
    }
    co_return co_await customer.waitForItem(QStringLiteral("recordButton"));
}

// The reply handed over for the row's side, as the matrix shows it; `accepted` when its status
// code is the number 0.
struct HandedOver {
    QString shown;
    bool accepted = false;
};

HandedOver handedOver(const QString &capture, const QString &side)
{
    // Text that is not JSON gives a null document, and each further step then yields an empty
    // value, so a broken hand-over ends in "no ... reply" and is not accepted.
    const QJsonValue reply = QJsonDocument::fromJson(capture.toUtf8()).object().value(QStringLiteral("data")).toObject().value(side);
    if (!reply.isObject()) return {QStringLiteral("no %1 reply").arg(side)};
    const QJsonObject object = reply.toObject();
    const QJsonValue code = object.value(QStringLiteral("statusCode"));
    const QString message = object.value(QStringLiteral("statusMessage")).toVariant().toString();
    // The type is checked first because toInt() gives 0 for anything that is not a number: the
    // string "zero" would otherwise pass as accepted. A 9 is a number but not 0, so it is a
    // failure too.
    return {QStringLiteral("statusCode %1: %2").arg(code.toVariant().toString(), message), code.isDouble() && code.toInt() == 0};
}

// Records (or takes the picture) and waits for the hand-over. (The clock is left at its pace: with
// the simulated camera on a sped-up clock, a recording after the camera is opened again has been
// seen to get no frames.)
QCoro::Task<bool> sendPartner(JourneyContext &context, const PartnerRow &row, int patienceMs)
{
    ScriptedCustomer &customer = context.customer;
    // A hand-over is recognised by the list growing, as it still holds those of earlier faults.
    const qsizetype before = context.host.captures.size();
    co_await dismiss(customer);   // a toast up takes the customer's taps
    QQuickItem *control = co_await partnerControl(customer, row);
    customer.tap(control);
    for (int waited = 0; context.host.captures.size() == before && waited < patienceMs; waited += 50) co_await customer.pause(50);
    co_return context.host.captures.size() > before;
}

Journey partnerMatrixFor(const PartnerRow &row)
{
    return [row](JourneyContext context) -> QCoro::Task<int> {
        SandboxAdmin admin;
        ScriptedCustomer &customer = context.customer;
        context.host.setCloseCaptureAnswer(QStringLiteral("false"));
        const int patienceMs = envMs("FAULT_MATRIX_PATIENCE_MS", 25000);
        QStringList failures;
        bool ready = false;
        for (const Fault &fault : faults(true)) {
            QString handed = QStringLiteral("(none)"), spinners = QStringLiteral("none"), note;
            bool good = false, canGoOn = false, stopped = false;
            try {
                if (!ready) co_await openPartner(context, admin, row);
                // Taken after openPartner(), so that nothing sent while opening the route counts
                // as this upload.
                const int received = co_await receivedCount(admin, row.path);
                co_await inject(admin, fault, QStringLiteral("POST"), row.path);
                const bool told = co_await sendPartner(context, row, patienceMs);
                co_await lift(admin, fault);
                for (int waited = 0; waited < 10000 && !spinnersShown(root(customer)).isEmpty(); waited += 50) co_await customer.pause(50);
                const QStringList turningStill = spinnersShown(root(customer));
                if (!turningStill.isEmpty()) spinners = cell(turningStill.join(QLatin1Char(',')));
                bool failed = false;
                if (told) {
                    // A last entry exists here, because `told` means that the list has grown since
                    // the upload began.
                    const HandedOver reply = handedOver(context.host.captures.last(), row.side);
                    handed = reply.shown;
                    failed = !reply.accepted;
                    // None of the partner faults is one that passes, so a reply accepted under a
                    // fault is noted as wrong.
                    if (!failed) note = QStringLiteral("a failure handed over as accepted");
                } else {
                    note = QStringLiteral("the host was told nothing");
                }
                // the customer stays on the screen and is offered the control again
                canGoOn = customer.findVisible(row.screen) != nullptr && turningStill.isEmpty();
                if (canGoOn) {
                    try {
                        // The control is only waited for, not pressed: seeing it offered again is
                        // enough. For the video this includes the prompt to press the record
                        // button.
                        co_await partnerControl(customer, row);
                    } catch (const std::exception &) {
                        canGoOn = false;
                        note += QStringLiteral(" no way to try again");
                    }
                } else if (!customer.findVisible(row.screen)) {
                    note += QStringLiteral(" left for ") + customer.currentRoute();
                }
                const bool sent = fault.refuse || (co_await receivedCount(admin, row.path)) > received;
                if (!sent) note += QStringLiteral(" the request never reached the service");
                // The host must have been told, and told of a failure; the customer must be able
                // to repeat the upload; and the request must have reached the service or been
                // refused.
                good = told && failed && canGoOn && sent;
            } catch (const std::exception &error) {
                note = QStringLiteral("the journey stopped: ") + QString::fromUtf8(error.what());
                stopped = true;
            }
            if (stopped) {
                co_await admin.call(QByteArrayLiteral("DELETE"), QStringLiteral("faults"));
                co_await admin.call(QByteArrayLiteral("DELETE"), QStringLiteral("refuse"));
            }
            shot(customer, QStringLiteral("matrix_") + fault.name.left(12).replace(QLatin1Char(' '), QLatin1Char('_')));
            ready = canGoOn;
            // The same six columns as in matrixFor(), with what the host received in place of the
            // message on screen.
            journeyLine(QStringLiteral("MATRIX %1\t%2\t%3\t%4\t%5\t%6")
                            .arg(cell(row.name), cell(fault.name), cell(QStringLiteral("to the host: ") + handed), spinners,
                                 canGoOn ? QStringLiteral("yes") : QStringLiteral("no"), cell(note.trimmed())));
            if (!good) failures << fault.name;
        }
        // no fault: the upload is accepted and handed over as such
        bool accepted = false;
        try {
            if (!ready) co_await openPartner(context, admin, row);
            if (co_await sendPartner(context, row, patienceMs)) accepted = handedOver(context.host.captures.last(), row.side).accepted;
        } catch (const std::exception &error) {
            journeyLine(QStringLiteral("NOTE %1").arg(QString::fromUtf8(error.what())));
        }
        shot(customer, QStringLiteral("matrix_through"));
        journeyLine(QStringLiteral("MATRIX %1\tno fault\t-\t-\t%2\thanded over as accepted")
                        .arg(cell(row.name), accepted ? QStringLiteral("yes") : QStringLiteral("no")));
        expect(accepted, QStringLiteral("%1: without a fault the upload is handed over as accepted").arg(row.name));
        expect(failures.isEmpty(), QStringLiteral("%1: every fault was handed over as a failure, nothing turning, a way on%2")
                                       .arg(row.name, failures.isEmpty() ? QString() : QStringLiteral(" (not: ") + failures.join(QStringLiteral(", ")) + QLatin1Char(')')));
        journeyLine(QStringLiteral("RESULT the fault matrix of %1 ran").arg(row.name));
        co_return 0;
    };
}

const std::vector<PartnerRow> kPartnerRows{
    {QStringLiteral("partner ID upload"), QStringLiteral("rest/v1/services/parse"), QStringLiteral("/capture_front_id"),
     QStringLiteral("captureFrontIdScreen"), QStringLiteral("front")},
    {QStringLiteral("partner face video upload"), QStringLiteral("rest/v1/services/liveness"), QStringLiteral("/capture_liveness"),
     QStringLiteral("captureLivenessScreen"), QStringLiteral("liveness"), true},
};

// Turns a row's name into part of a journey name: "step 4.2 lead (leadInfo)" loses its brackets
// and what is in them, each run of other characters becomes one hyphen, and the hyphen left at the
// end is cut, which gives "step-4-2-lead". Two names that differ only inside the brackets would
// give the same result.
QString slug(QString name)
{
    // Lowered first, as the last pattern keeps only a to z and digits and would turn capitals into
    // hyphens.
    name = name.toLower();
    name.replace(QRegularExpression(QStringLiteral("\\(.*\\)")), QString());
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    while (name.endsWith(QLatin1Char('-'))) name.chop(1);
    return name;
}

struct Registration {
    Registration()
    {
        // The JourneyRegistration objects are temporaries: their construction does the
        // registering, and matrixFor() has already copied the row.
        for (const Row &row : rows()) JourneyRegistration({{QStringLiteral("fault-matrix-") + slug(row.name), matrixFor(row)}});
        // the second table: the requests whose replies the module reads in each way (by hand, by
        // Qt, uploads, the lists that come from the service)
        const QStringList hostileRows{QStringLiteral("OTP confirmation"), QStringLiteral("account-number search"),
                                      QStringLiteral("ID front upload"), QStringLiteral("step 4.1 lead (get-lead)"),
                                      QStringLiteral("step 4.1 submission"), QStringLiteral("card catalogue (cardInfo)")};
        for (const Row &row : rows())
            if (hostileRows.contains(row.name))
                JourneyRegistration({{QStringLiteral("hostile-matrix-") + slug(row.name), matrixFor(row, true)}});
        for (const PartnerRow &row : kPartnerRows)
            JourneyRegistration({{QStringLiteral("fault-matrix-") + slug(row.name), partnerMatrixFor(row)}});
    }
};
// Constructed while the program starts, before main(). Objects in one source file are initialised
// in the order they are written, so this one has to stay below the constants that its constructor
// uses, such as kPrivate, kPublic and kPartnerRows.
const Registration registered;

} // namespace
