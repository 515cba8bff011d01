// Step two and the way there: a whole opening (on through step three and the face video), a
// returning customer, and what the customer sees on steps one and two.
#include "demo_host.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QQuickItem>

namespace {

// A new customer: phone and ID, the OTP read from the sandbox, a special number searched by its
// ending and reserved, both sides of the ID card, the face video, then step four.
QCoro::Task<int> openAccount(JourneyContext context)
{
    // The journey works on two sides at once: the customer acts on the module's screens, while
    // admin reads from the sandbox what those actions sent. Each screen follows one pattern: wait
    // for its route or an item on it, let it settle, take a picture, check, then tap onwards.
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    // The configuration goes in before the sandbox is looked for, so step one is opened and
    // pictured even where no sandbox runs.
    co_await configure(&context.host, &context.customer, context.config);
    shot(customer, QStringLiteral("step_one"));
    // Returns 0, so a machine without a sandbox counts as a success that ends early. Nothing
    // further could run there, because the OTP has to be read from the sandbox.
    if (!admin.available()) {
        journeyLine(QStringLiteral("RESULT reached /step_one (no sandbox: the journey stops at step one)"));
        co_return 0;
    }
    // Must come before the first request of the journey: the request list is compared as a whole
    // further down, and one extra entry would fail it.
    co_await admin.call("POST", QStringLiteral("reset"));

    // the number on the ID card the simulated camera films, so that step three reads the same person
    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("001090012345"), QStringLiteral("step_one_filled"));
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    // The item is kept and used again up to the tap below, so the three checks with no digits,
    // five digits and six digits all look at the same button.
    QQuickItem *confirm = co_await customer.waitForItem(QStringLiteral("confirmButton"));
    co_await settle(customer);
    shot(customer, QStringLiteral("otp"));
    expect(!confirm->property("isEnabled").toBool(), QStringLiteral("\"Tiếp tục\" is disabled before six digits"));
    const QString code = co_await admin.otp();
    // Checked before the code is cut, because left(5) of a shorter code returns all of it: with
    // four digits the "five digits" check below would be looking at four.
    expect(code.size() == 6, QStringLiteral("the sandbox sent a six-digit OTP"));
    // Five of six is the closest case in which the button must still be off. The second call then
    // passes the whole code, not just the missing last digit.
    co_await typeOtp(customer, code.left(5));
    expect(!confirm->property("isEnabled").toBool(), QStringLiteral("\"Tiếp tục\" stays disabled with five digits"));
    co_await typeOtp(customer, code);
    expect(confirm->property("isEnabled").toBool(), QStringLiteral("\"Tiếp tục\" is enabled with six digits"));
    shot(customer, QStringLiteral("otp_filled"));
    customer.tap(confirm);

    co_await arrive(customer, QStringLiteral("/step_two"), QStringLiteral("stepTwoScreen"), QStringLiteral("step_two"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("feeDetailsButton")));
    co_await customer.waitForItem(QStringLiteral("feeDetailModal"));
    co_await settle(customer);
    shot(customer, QStringLiteral("fee_sheet"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("feeSheetClose")));
    // The next tap is meant for step two itself, so it waits until the sheet has left the scene.
    co_await waitForGone(customer, QStringLiteral("feeDetailModal"));

    // Choosing this option first is what turns the digits into an ending to search for. The
    // screens journey types into the same tailField without this tap and gets free numbers
    // instead.
    customer.tap(co_await customer.waitForItem(QStringLiteral("tailOptionRadio")));
    customer.type(inputOf(co_await customer.waitForItem(QStringLiteral("tailField"))), QStringLiteral("68"));
    co_await settle(customer);
    QQuickItem *search = co_await customer.waitForItem(QStringLiteral("searchButton"));
    // The label follows the chosen option: the screens journey expects "Tiếp tục" on this same
    // button while the phone option is on.
    expect(search->property("text").toString() == QStringLiteral("Tìm kiếm"), QStringLiteral("the button reads \"Tìm kiếm\" for an ending"));
    customer.tap(search);
    // The group buttons appear with the search result, so waiting for the first one also waits for
    // the service's answer.
    QQuickItem *firstGroup = co_await customer.waitForItem(QStringLiteral("selectButton0"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_two_numbers"));
    expect(firstGroup->property("label").toString() == QStringLiteral("TK 3 - 4 ký tự"), QStringLiteral("the first length group is \"TK 3 - 4 ký tự\""));
    // The groups count from 0, so this is the third one. Its numbers have five digits, which the
    // check on the chosen number relies on.
    customer.tap(co_await customer.waitForItem(QStringLiteral("selectButton2")));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_two_group_5"));
    QQuickItem *list = co_await customer.waitForItem(QStringLiteral("accountList"));
    // Any number of the group will do, so the button is found by the fixed start of its object
    // name and the test does not depend on which numbers the sandbox offers.
    QQuickItem *choose = descendantWithPrefix(list, QStringLiteral("chooseButton_"));
    expect(choose != nullptr, QStringLiteral("the list offers a number"));
    // The rest of the object name is the account number: "chooseButton_12368" without its
    // 13-character prefix gives "12368". The text is a copy, so it can still be compared with the
    // select request and handed to step four point two after this list is gone.
    const QString number = choose->objectName().mid(QStringLiteral("chooseButton_").size());
    expect(number.size() == 5 && number.endsWith(QStringLiteral("68")), QStringLiteral("group 5 lists five-digit numbers ending in 68: ") + number);
    QQuickItem *row = descendant(list, QStringLiteral("accountRow_") + number);
    // Searched inside the row of the chosen number, not in the whole list, so the fee checked
    // belongs to the number that is about to be tapped.
    QQuickItem *original = descendant(row, QStringLiteral("feeOrigional"));
    expect(original && original->property("font").value<QFont>().strikeOut(), QStringLiteral("the original fee is struck through: ") + textOf(original));
    customer.tap(choose);

    co_await customer.waitForRoute(QStringLiteral("/step_three"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_three"));

    // Read before step three is played, so that the requests of the later steps cannot join the
    // list.
    const QStringList requests = co_await admin.printedRequestLines();
    const QStringList expected = {
        QStringLiteral("POST /user-api/lead-auth/public/api/register"),
        QStringLiteral("POST //user-api/lead-auth/public/api/confirmOTP"),
        QStringLiteral("POST /user-api/lead-auth/private/api/search/special-account"),
        QStringLiteral("POST /user-api/lead-auth/private/api/select/special-account")};
    // Compares the whole list, so a missing, repeated, additional or reordered request fails. The
    // double slash of confirmOTP is part of what is expected: the same path with a single slash
    // would fail too.
    expect(requests == expected,
           QStringLiteral("the sandbox received register, confirmOTP (two slashes), search, select in that order"));
    const QJsonObject searchBody = co_await admin.bodyOf(QStringLiteral("search/special-account"));
    // The whole body has to match, so an additional field fails as well; the order of the keys
    // does not matter to QJsonObject. The suffix is the "68" typed above.
    expect(searchBody == QJsonObject{{QStringLiteral("range"), QStringLiteral("3-6")}, {QStringLiteral("suffix"), QStringLiteral("68")},
                                     {QStringLiteral("isPhone"), false}},
           QStringLiteral("the search asked for range 3-6 and suffix 68"));
    const QJsonObject selectBody = co_await admin.bodyOf(QStringLiteral("select/special-account"));
    // Looks at this one field only, so the rest of the select body may change without failing the
    // journey.
    expect(selectBody.value(QStringLiteral("accountNumber")).toString() == number, QStringLiteral("the reserved number is the one tapped"));
    co_await throughStepThree(customer);
    co_await throughTheFaceVideo(context, &admin);
    // step 4.1 keeps the address read from the card
    customer.tap(co_await customer.waitForItem(QStringLiteral("continueButton")));
    co_await customer.waitForRoute(QStringLiteral("/step_four_point_two"));
    co_await customer.waitForItem(QStringLiteral("stepFourPointTwoScreen"));
    // Takes the number reserved on step two along, so the later screens can be held against the
    // customer's own choice.
    co_await throughStepFourPointTwo(context, &admin, number);
    co_await confirmToHandOver(context, admin);
    journeyLine(QStringLiteral("RESULT the account is open and the host holds the final reply"));
    co_return 0;
}

// A returning customer: the service resumes the registration without an OTP; after declining a
// special number the recorded step "3-3" leads on to step four point one.
QCoro::Task<int> returningCustomer(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    // The register reply is set to LEAD-03, which takes the customer from step one straight to
    // step two, and lastStep to "3-3", which decides where declining leads.
    QJsonObject scenario{{QStringLiteral("codes"), QJsonObject{{QStringLiteral("register"), QStringLiteral("LEAD-03")}}},
                         {QStringLiteral("lastStep"), QStringLiteral("3-3")}};
    // The scenario has to be in place before the identity is entered, since it shapes the reply to
    // the register request sent from there.
    co_await startFresh(context, &admin, QStringLiteral("scenario"), scenario);
    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("001090001234"), QString());
    // No OTP is typed anywhere in this journey, so if the module asked for one it would stay on
    // that screen and this wait would not be met.
    co_await arrive(customer, QStringLiteral("/step_two"), QStringLiteral("stepTwoScreen"), QStringLiteral("step_two_resumed"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("declineLink")));
    co_await customer.waitForRoute(QStringLiteral("/step_four_point_one"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_four_point_one"));
    // step four point one then loads its data
    const QStringList requests = (co_await admin.requestLines()).mid(0, 2);
    expect(requests == QStringList({QStringLiteral("POST /user-api/lead-auth/public/api/register"),
                                    QStringLiteral("POST /user-api/lead-auth/private/api/un-selected/special-account")}),
           QStringLiteral("no OTP was asked for; the decline went out with the token"));
    journeyLine(QStringLiteral("RESULT reached /step_four_point_one by the recorded step 3-3"));
    co_return 0;
}

// What the customer sees on step one and step two: field errors, the counter, free numbers.
QCoro::Task<int> screens(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await startFresh(context, &admin);
    QQuickItem *phone = co_await customer.waitForItem(QStringLiteral("phoneField"));
    // The counter shows the digits still free, not those typed: 10/10 when empty and 0/10 after
    // ten digits.
    expect(textOf(descendant(phone, QStringLiteral("counter"))) == QStringLiteral("Còn lại 10/10 số"), QStringLiteral("the empty counter"));
    // Both values are wrong. The phone number has its full ten digits, so the counter still runs
    // down to 0/10 and what is refused is its form, not its length.
    co_await enterIdentity(customer, QStringLiteral("1912345678"), QStringLiteral("1234567890"), QString());
    co_await settle(customer);
    shot(customer, QStringLiteral("step_one_phone_error"));
    QQuickItem *phoneError = descendant(phone, QStringLiteral("errorLine"));
    expect(phoneError && phoneError->isVisible()
               && textOf(phoneError) == QStringLiteral("Định dạng số điện thoại không đúng, vui lòng thử lại."),
           QStringLiteral("the phone error under the field"));
    expect(textOf(descendant(phone, QStringLiteral("counter"))) == QStringLiteral("Còn lại 0/10 số"), QStringLiteral("the full counter"));
    // Emptied first, so the new number does not join the ten digits already there. The ID keeps
    // its wrong value, which leaves it as the only error on the second try.
    QMetaObject::invokeMethod(inputOf(phone), "clear");
    customer.type(inputOf(phone), QStringLiteral("0912345678"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("continueButton")));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_one_id_error"));
    QQuickItem *idError = descendant(co_await customer.waitForItem(QStringLiteral("idField")), QStringLiteral("errorLine"));
    expect(idError && idError->isVisible() && textOf(idError) == QStringLiteral("Số CMND không đúng định dạng"),
           QStringLiteral("the ID error under the field"));
    expect(!phoneError->isVisible(), QStringLiteral("the phone error is gone"));
    // Covers both refused tries, so it has to stay ahead of the valid one below, which does send a
    // request.
    expect((co_await admin.requestLines()).isEmpty(), QStringLiteral("no request while the form is wrong"));

    QQuickItem *id = co_await customer.waitForItem(QStringLiteral("idField"));
    QMetaObject::invokeMethod(inputOf(id), "clear");
    customer.type(inputOf(id), QStringLiteral("001090001234"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("continueButton")));
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    QQuickItem *seconds = co_await customer.waitForItem(QStringLiteral("countdownSeconds"));
    // Leaves two seconds for the screen to open and be read, so 178 still passes. A text that is
    // not a number becomes 0 and fails.
    expect(textOf(seconds).trimmed().toInt() >= 178, QStringLiteral("the countdown starts at 180: ") + textOf(seconds));
    QQuickItem *resend = co_await customer.waitForItem(QStringLiteral("resendButton"));
    // This QColor constructor ignores the alpha byte and makes the colour opaque, so a
    // half-transparent grey on the button would not match.
    expect(resend->property("color").value<QColor>() == QColor(0xFF6D767E), QStringLiteral("\"Gửi lại mã OTP\" is grey at first"));
    co_await typeOtp(customer, co_await admin.otp());
    customer.tap(co_await customer.waitForItem(QStringLiteral("confirmButton")));
    co_await customer.waitForRoute(QStringLiteral("/step_two"));
    co_await customer.waitForItem(QStringLiteral("stepTwoScreen"));
    QQuickItem *search = co_await customer.waitForItem(QStringLiteral("searchButton"));
    expect(textOf(search) == QStringLiteral("Tiếp tục"), QStringLiteral("the button reads \"Tiếp tục\" with the phone option"));
    // Thirteen digits, the shortest ending that belongs to "13 đến 15 số". The drop-down is not
    // touched, so the choice checked below has to come from the typing alone.
    customer.type(inputOf(co_await customer.waitForItem(QStringLiteral("tailField"))), QStringLiteral("6868686868686"));
    co_await settle(customer);
    QQuickItem *lengths = co_await customer.waitForItem(QStringLiteral("lengthDropDown"));
    expect(lengths->property("currentName").toString() == QStringLiteral("13 đến 15 số"), QStringLiteral("13 digits choose \"13 đến 15 số\""));
    customer.tap(search);
    co_await customer.waitForItem(QStringLiteral("selectButton0"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_two_free_numbers"));
    QQuickItem *list = co_await customer.waitForItem(QStringLiteral("accountList"));
    QQuickItem *fee = descendantWithPrefix(list, QStringLiteral("fee"));
    QQuickItem *original = descendant(list, QStringLiteral("feeOrigional"));
    expect(textOf(fee) == QStringLiteral("Miễn phí"), QStringLiteral("a free number shows \"Miễn phí\""));
    expect(textOf(original) == QStringLiteral("0 VND") && original->property("font").value<QFont>().strikeOut(),
           QStringLiteral("its original fee shows \"0 VND\" struck through"));
    journeyLine(QStringLiteral("RESULT reached the free numbers of step two"));
    co_return 0;
}

// Built during static initialisation, so the names are there when main lists the journeys in its
// help text. Each name is what --journey takes; a new journey needs its own pair here.
static const JourneyRegistration registered{{QStringLiteral("open-account"), openAccount},
                                            {QStringLiteral("returning-customer"), returningCustomer},
                                            {QStringLiteral("screens"), screens}};

} // namespace
