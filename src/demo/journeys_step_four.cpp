// Step four point one: the form filled with the pickers and sent, a returning customer's earlier
// answers, and what the customer is left with when a call fails.
#include "demo_host.h"
#include "form_support.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QQuickItem>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Drives step 4.1 in three journeys: a first-time form, a lead with earlier answers, and a run in
// which calls fail one after another. Each journey resumes the lead through the shared opener,
// then works the screen as a customer would. At the end it checks the screen against what the
// sandbox recorded, both the order of the requests and the body of the form. The journeys share
// only the request lines below, and each one has its own sandbox admin. Forced codes stay in force
// until lifted, so a journey sets or lifts them before the tap that triggers the call.
const QString kGetLead = QStringLiteral("GET /user-api/lead-auth/private/api/get-lead");
// The two catalogue lines differ only in the query string. The journeys compare whole lines, so a
// swapped or repeated catalogue call fails the check.
const QString kCatalogue = QStringLiteral("GET /user-api/static/province/find-all?hasBranch=false");
const QString kBranchCatalogue = QStringLiteral("GET /user-api/static/province/find-all?hasBranch=true");
const QString kSubmission = QStringLiteral("POST /user-api/lead-auth/private/api/additional/information");

// A customer whose photos and face video the service has recorded ("3-3"), on step 4.1.
QCoro::Task<void> reachStepFourPointOne(JourneyContext context, SandboxAdmin &admin, QJsonObject scenario = {})
{
    // The scenario has to be handed over here rather than sent afterwards. The screen asks for the
    // lead as it opens, so a lead patch or a forced getLead code set later would miss the first
    // load.
    co_await resumeAtStepFour(context, admin, QStringLiteral("3-3"), QStringLiteral("/step_four_point_one"),
                              QStringLiteral("stepFourPointOneScreen"), scenario);
}

// The step 4.1 requests the sandbox received after the decline (up to the last submission of
// step 4.1: step 4.2 loads its own data once it opens).
QCoro::Task<QStringList> stepFourRequests(SandboxAdmin &admin)
{
    // Drops everything before the first get-lead, such as the register and OTP calls of the
    // resumption. If no get-lead was received, the loop empties the list and the result is empty
    // too.
    QStringList lines = co_await admin.requestLines();
    while (!lines.isEmpty() && !lines.first().contains(QStringLiteral("get-lead"))) lines.removeFirst();
    // Keeps the lines up to and including the last submission. For lead, catalogue, branch
    // catalogue, submission, lead, the last index is 3 and four lines remain. Without a submission
    // lastIndexOf gives -1, so mid(0, 0) returns an empty list even if the loads were made.
    co_return lines.mid(0, lines.lastIndexOf(kSubmission) + 1);
}

// The happy path: the address read from the card is kept, a different current address is chosen
// with the pickers (a decomposed query finds the precomposed name), the purpose is picked, and the
// form goes to the service, which receives every key as the screen shows it.
QCoro::Task<int> stepFour(JourneyContext context)
{
    // The context is taken by value, so the copy lives in the coroutine frame across every
    // co_await. The admin lives there too, which keeps the references handed to the awaited
    // helpers valid.
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await reachStepFourPointOne(context, admin);
    QQuickItem *permanent = co_await customer.waitForItem(QStringLiteral("residentialAddress"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_four_point_one"));
    // Index 0 is "Nam", and the same choice goes out as the string "0" in the body checked below.
    // The returning journey covers the other button, index 1 and "1".
    expect((co_await customer.waitForItem(QStringLiteral("genderButtons")))->property("currentIndex").toInt() == 0,
           QStringLiteral("the card's gender \"Nam\" is chosen"));
    expect(placesShown(permanent)
               == QStringList({QStringLiteral("Hà Nội"), QStringLiteral("Quận Minh Họa"), QStringLiteral("Phường Mẫu")}),
           QStringLiteral("the permanent address shows the card's province, district and ward"));
    expect(textOf(inputOf(descendant(permanent, QStringLiteral("addressField")))) == QStringLiteral("Số 1 Đường Ví Dụ"),
           QStringLiteral("the detail line shows the card's street"));
    // findVisible gives null for an item that is not shown, so this checks that the current
    // address section is hidden while the box is ticked.
    expect(customer.findVisible(QStringLiteral("currentAddress")) == nullptr, QStringLiteral("\"same as permanent\" is ticked at first"));

    // This tap unticks the box. It brings up the current address section and is the reason
    // isUseCurAddress is expected as false in the body.
    tapInView(customer, co_await customer.waitForItem(QStringLiteral("sameAddressRow")));
    QQuickItem *current = co_await customer.waitForItem(QStringLiteral("currentAddress"));
    co_await settle(customer);
    // the keyboard sends the accents as separate marks: the query is composed before the search
    co_await pick(customer, current, QStringLiteral("provinceBox"), QStringLiteral("Hô\u0300 Chi\u0301 Minh"),
                  QStringLiteral("Thành phố Hồ Chí Minh"));
    // The order of picks matters: choosing the province leaves district and ward at "Chọn ...", so
    // they can only be picked after it, from the top down.
    expect(placesShown(current) == QStringList({QStringLiteral("Thành phố Hồ Chí Minh"), QStringLiteral("Chọn ..."), QStringLiteral("Chọn ...")}),
           QStringLiteral("a new province asks for its district and ward again"));
    // The queries are typed loosely on purpose of the check: lower case here, and for the ward
    // neither accents nor the word "Phường". The last argument is the full name the entry must
    // have.
    co_await pick(customer, current, QStringLiteral("districtBox"), QStringLiteral("quận 1"), QStringLiteral("Quận 1"));
    co_await pick(customer, current, QStringLiteral("wardBox"), QStringLiteral("ben thanh"), QStringLiteral("Phường Bến Thành"));
    QQuickItem *currentLine = inputOf(descendant(current, QStringLiteral("addressField")));
    tapInView(customer, currentLine);
    customer.type(currentLine, QStringLiteral("12 Lê Lợi"));

    QQuickItem *uses = co_await customer.waitForItem(QStringLiteral("usesDropDown"));
    tapInView(customer, descendant(uses, QStringLiteral("combo")));
    // The entries are numbered from 0, so entry1 is the second purpose. Its text is read from the
    // contentItem before the tap, so a reordered list fails here and not later as a wrong code in
    // the body.
    QQuickItem *salary = co_await customer.waitForItem(QStringLiteral("entry1"));
    expect(textOf(salary->property("contentItem").value<QQuickItem *>()) == QStringLiteral("Nhận lương"),
           QStringLiteral("the second purpose is \"Nhận lương\""));
    customer.tap(salary);
    co_await settle(customer);
    expect(uses->property("currentName").toString() == QStringLiteral("Nhận lương"), QStringLiteral("the purpose shows \"Nhận lương\""));
    shot(customer, QStringLiteral("step_four_point_one_filled"));

    tapInView(customer, co_await customer.waitForItem(QStringLiteral("continueButton")));
    // Waiting for the next route and its screen first means the submission has been answered
    // before the sandbox is asked what it received. Whatever step 4.2 loads by then is cut off by
    // stepFourRequests.
    co_await customer.waitForRoute(QStringLiteral("/step_four_point_two"));
    co_await customer.waitForItem(QStringLiteral("stepFourPointTwoScreen"));

    const QStringList requests = co_await stepFourRequests(admin);
    expect(requests == QStringList({kGetLead, kCatalogue, kBranchCatalogue, kSubmission}),
           QStringLiteral("the sandbox received the lead, both catalogues, then the form"));
    const QJsonObject sent = co_await admin.bodyOf(QStringLiteral("additional/information"));
    // The customer picked names, yet the body must also carry the matching codes: "Quận 1" goes
    // with 760 and "Nhận lương" goes out as SALARY. A mismatch between a name and its code would
    // not show on the screen, only here.
    expectBody(sent,
               {{QStringLiteral("gender"), QStringLiteral("0")},
                {QStringLiteral("isUSCitizen"), false},
                {QStringLiteral("residentialProvince"), QStringLiteral("Hà Nội")},
                {QStringLiteral("residentialProvinceCode"), QStringLiteral("01")},
                {QStringLiteral("residentialDistrict"), QStringLiteral("Quận Minh Họa")},
                {QStringLiteral("residentialDistrictCode"), QStringLiteral("999")},
                {QStringLiteral("residentialWard"), QStringLiteral("Phường Mẫu")},
                {QStringLiteral("residentialWardCode"), QStringLiteral("99901")},
                {QStringLiteral("residentialAddress"), QStringLiteral("Số 1 Đường Ví Dụ")},
                {QStringLiteral("isUseCurAddress"), false},
                {QStringLiteral("currentProvince"), QStringLiteral("Thành phố Hồ Chí Minh")},
                {QStringLiteral("currentDistrict"), QStringLiteral("Quận 1")},
                {QStringLiteral("currentWard"), QStringLiteral("Phường Bến Thành")},
                {QStringLiteral("currentProvinceCode"), QStringLiteral("79")},
                {QStringLiteral("currentDistrictCode"), QStringLiteral("760")},
                {QStringLiteral("currentWardCode"), QStringLiteral("26743")},
                {QStringLiteral("currentAddress"), QStringLiteral("12 Lê Lợi")},
                {QStringLiteral("uses"), QStringLiteral("SALARY")}});
    journeyLine(QStringLiteral("RESULT step 4.1 sent; reached /step_four_point_two"));
    co_return 0;
}

// A returning customer whose earlier answers the lead carries: the screen shows them as they were
// (a current address of its own, "Nữ", the purpose) and sends them again untouched; the United
// States question alone starts again from "Không".
QCoro::Task<int> stepFourReturning(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    // This object is used twice, as the patch on the lead and as the expected body after sending.
    // isUSCitizen is true so that an answer wrongly taken over can be told from the default; with
    // false the check would pass either way.
    const QJsonObject earlier{{QStringLiteral("gender"), QStringLiteral("1")},
                              {QStringLiteral("isUSCitizen"), true},
                              {QStringLiteral("isUseCurAddress"), false},
                              {QStringLiteral("currentProvince"), QStringLiteral("Đà Nẵng")},
                              {QStringLiteral("currentProvinceCode"), QStringLiteral("48")},
                              {QStringLiteral("currentDistrict"), QStringLiteral("Quận Ngũ Hành Sơn")},
                              {QStringLiteral("currentDistrictCode"), QStringLiteral("494")},
                              {QStringLiteral("currentWard"), QStringLiteral("Phường Khuê Mỹ")},
                              {QStringLiteral("currentWardCode"), QStringLiteral("20302")},
                              {QStringLiteral("currentAddress"), QStringLiteral("7 Trường Sa")},
                              {QStringLiteral("uses"), QStringLiteral("CASH_FLOW")}};
    const QJsonObject scenario{{QStringLiteral("leadPatch"), earlier}};
    co_await reachStepFourPointOne(context, admin, scenario);
    // The section appears without a tap on the "same address" row, because the lead says
    // isUseCurAddress is false.
    QQuickItem *current = co_await customer.waitForItem(QStringLiteral("currentAddress"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_four_point_one_returning"));
    expect(customer.findVisible(QStringLiteral("genderButtons"))->property("currentIndex").toInt() == 1, QStringLiteral("\"Nữ\" is chosen"));
    // the question is asked again each time: the lead's earlier answer is not taken over
    expect(customer.findVisible(QStringLiteral("usCitizenButtons"))->property("currentIndex").toInt() == 0,
           QStringLiteral("\"Không\" is chosen for the United States question"));
    expect(placesShown(current)
               == QStringList({QStringLiteral("Đà Nẵng"), QStringLiteral("Quận Ngũ Hành Sơn"), QStringLiteral("Phường Khuê Mỹ")}),
           QStringLiteral("the current address shows the earlier province, district and ward"));
    expect(textOf(inputOf(descendant(current, QStringLiteral("addressField")))) == QStringLiteral("7 Trường Sa"),
           QStringLiteral("the current detail line shows the earlier street"));
    expect(customer.findVisible(QStringLiteral("usesDropDown"))->property("currentName").toString() == QStringLiteral("Quản lý dòng tiền"),
           QStringLiteral("the purpose shows \"Quản lý dòng tiền\""));

    tapInView(customer, co_await customer.waitForItem(QStringLiteral("continueButton")));
    co_await customer.waitForRoute(QStringLiteral("/step_four_point_two"));
    const QJsonObject body = co_await admin.bodyOf(QStringLiteral("additional/information"));
    // Walks the patched keys, so the permanent address is not checked here. Each value must come
    // back with its JSON type: gender as the string "1", isUseCurAddress as the boolean false. The
    // one exception is isUSCitizen, which was true in the lead and must go out as false.
    for (auto it = earlier.begin(); it != earlier.end(); ++it) {
        const QJsonValue sent = it.key() == QLatin1String("isUSCitizen") ? QJsonValue(false) : it.value();
        expect(body.value(it.key()) == sent, QStringLiteral("the submission sent %1 = %2").arg(it.key(), sent.toVariant().toString()));
    }
    journeyLine(QStringLiteral("RESULT the earlier answers were shown and sent again"));
    co_return 0;
}

// Every call of step 4.1 failing once: the lead, then the catalogue (the screen offers "Thử lại",
// the sections wait inert), then the submission (the form stays as filled), and a form the screen
// refuses to send (a current address asked for and not chosen: a toast, nothing goes out), and
// an emptied detail line, marked under the field but sent as it is.
QCoro::Task<int> stepFourFailures(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    // Returns the task of forceCode, so each use has to be awaited before the next tap. A code
    // makes the named operation fail, and a null value lifts it again.
    auto force = [&admin](QString operation, QJsonValue code) { return forceCode(admin, operation, code); };
    const QJsonObject leadFails{{QStringLiteral("codes"), QJsonObject{{QStringLiteral("getLead"), QStringLiteral("LEAD-99")}}}};
    co_await reachStepFourPointOne(context, admin, leadFails);

    QQuickItem *retry = co_await customer.waitForItem(QStringLiteral("retryButton"));
    co_await expectToast(customer, QStringLiteral("Không tìm thấy thông tin hồ sơ, vui lòng thử lại sau"), QStringLiteral("step_four_lead_failed"));
    expect(customer.findVisible(QStringLiteral("addressLoading")) != nullptr, QStringLiteral("the address section waits, inert"));
    expect(!customer.findVisible(QStringLiteral("continueButton"))->property("isEnabled").toBool(),
           QStringLiteral("\"Tiếp tục\" is disabled without the data"));

    // Both changes come before the tap on "Thử lại". The lead now loads and the attempt gets as
    // far as the catalogue, which fails in its turn.
    co_await force(QStringLiteral("getLead"), QJsonValue::Null);
    co_await force(QStringLiteral("provinces"), QStringLiteral("LEAD-99"));
    tapInView(customer, retry);
    co_await expectToast(customer, QStringLiteral("Hệ thống đang bận, vui lòng thử lại sau"), QStringLiteral("step_four_catalogue_failed"));
    expect(customer.findVisible(QStringLiteral("retryButton")) != nullptr, QStringLiteral("\"Thử lại\" is offered again"));

    co_await force(QStringLiteral("provinces"), QJsonValue::Null);
    // The third attempt has no forced code left. It asks for the lead once more and then for both
    // catalogues, which fills the form.
    tapInView(customer, co_await customer.waitForItem(QStringLiteral("retryButton")));
    co_await customer.waitForItem(QStringLiteral("residentialAddress"));
    co_await waitForGone(customer, QStringLiteral("retryButton"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_four_loaded_on_retry"));

    // the current address asked for and left empty: not sent
    tapInView(customer, co_await customer.waitForItem(QStringLiteral("sameAddressRow")));
    co_await customer.waitForItem(QStringLiteral("currentAddress"));
    tapInView(customer, co_await customer.waitForItem(QStringLiteral("continueButton")));
    co_await expectToast(customer, QStringLiteral("Vui lòng nhập đầy đủ thông tin"), QStringLiteral("step_four_missing_current_address"));
    // stepFourRequests returns an empty list as long as no submission was received, and a list
    // ending in one otherwise, so looking for the submission is enough.
    expect(!(co_await stepFourRequests(admin)).contains(kSubmission), QStringLiteral("nothing was sent"));
    // The second tap ticks the box again and takes the empty section away. Left open, it would
    // have the form refused again and the submission failure below would never be reached.
    tapInView(customer, co_await customer.waitForItem(QStringLiteral("sameAddressRow")));
    co_await waitForGone(customer, QStringLiteral("currentAddress"));

    // the permanent detail line emptied: the line under it asks for it, yet the form may go
    QQuickItem *permanentLine = descendant(co_await customer.waitForItem(QStringLiteral("residentialAddress")), QStringLiteral("addressField"));
    clearByKeys(customer, inputOf(permanentLine));
    tapInView(customer, co_await customer.waitForItem(QStringLiteral("screenTitle")));   // outside the field
    // Tapping the title may have scrolled the form up, so the field is brought back into view
    // before the picture and the check.
    scrollTo(customer, permanentLine);
    co_await settle(customer);
    shot(customer, QStringLiteral("step_four_empty_detail_line"));
    // The error item may exist while hidden, so finding it is not enough: it must be there, be
    // visible and carry the wording, with the input really empty.
    QQuickItem *lineError = descendant(permanentLine, QStringLiteral("errorLine"));
    expect(textOf(inputOf(permanentLine)).isEmpty() && lineError && lineError->isVisible()
               && textOf(lineError) == QStringLiteral("Vui lòng nhập trường này"),
           QStringLiteral("\"Vui lòng nhập trường này\" under the emptied detail line"));

    // Set only now, after the refused form, so that the failure comes from the service's answer
    // and not from the screen's own check.
    co_await force(QStringLiteral("fourPointOne"), QStringLiteral("LEAD-11"));
    QQuickItem *next = co_await customer.waitForItem(QStringLiteral("continueButton"));
    tapInView(customer, next);
    co_await expectToast(customer, QStringLiteral("Thông tin địa chỉ chưa hợp lệ, vui lòng kiểm tra lại"), QStringLiteral("step_four_submission_failed"));
    expect(customer.findVisible(QStringLiteral("stepFourPointOneScreen")) != nullptr, QStringLiteral("the customer stays on step 4.1"));
    // Both properties matter: a button still loading after the failure would leave the customer
    // stuck even if it were enabled.
    expect(next->property("isEnabled").toBool() && !next->property("isLoading").toBool(), QStringLiteral("\"Tiếp tục\" can be pressed again"));
    expect(placesShown(descendant(customer.findVisible(QStringLiteral("stepFourPointOneScreen")), QStringLiteral("residentialAddress")))
               == QStringList({QStringLiteral("Hà Nội"), QStringLiteral("Quận Minh Họa"), QStringLiteral("Phường Mẫu")}),
           QStringLiteral("the form keeps what it showed"));

    co_await force(QStringLiteral("fourPointOne"), QJsonValue::Null);
    tapInView(customer, next);
    co_await customer.waitForRoute(QStringLiteral("/step_four_point_two"));
    const QStringList requests = co_await stepFourRequests(admin);
    // The loads read as three attempts: lead; lead and catalogue; lead and both catalogues. A
    // retry therefore starts again from the lead, not from the call that failed. The two
    // submissions are the refused one and the repeat, and the form the screen held back adds no
    // line.
    expect(requests
               == QStringList({kGetLead, kGetLead, kCatalogue, kGetLead, kCatalogue, kBranchCatalogue, kSubmission, kSubmission}),
           QStringLiteral("each failed call was asked again, then the form went out twice"));
    // A key left out of the body would read as undefined, not as an empty string, so this also
    // checks that the field is still sent.
    expect((co_await admin.bodyOf(QStringLiteral("additional/information"), 1)).value(QStringLiteral("residentialAddress")) == QString(),
           QStringLiteral("the emptied detail line went out empty"));
    journeyLine(QStringLiteral("RESULT every failed call left a usable step 4.1"));
    co_return 0;
}

// The constructor runs during static initialisation and ties each journey name to its coroutine.
// The request strings are declared earlier in the same file, so they are built first. Internal
// linkage lets other journey files use the name registered for their own object.
static const JourneyRegistration registered{{QStringLiteral("step-four"), stepFour},
                                            {QStringLiteral("step-four-returning"), stepFourReturning},
                                            {QStringLiteral("step-four-failures"), stepFourFailures}};

} // namespace
