// Step four point two: the services chosen and sent with several cards, one card and no card, the
// reminder when several cards are offered and none is chosen, and what the customer is left with
// when a call fails (a card picture included).
#include "demo_host.h"
#include "form_support.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"
#include "step_four_two_form.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Plays a customer on step 4.2 with scripted taps and typing, then compares the body the sandbox
// recorded with the one the answers given should produce. Each journey prepares the sandbox's
// replies and arrives through reachStepFourPointTwo, fills the form, and sends it with
// submitAndConfirm before reading that body back. The Branch that chooseBranch returns links the
// two sides: it is picked on the screen and then fed to submissionKeys. A forced failure stays in
// force until the journey lifts it, so lifting it has to come before the retry. The registration
// at the end makes the journeys available by name.
const QString kSubmissionPath = QStringLiteral("user-api/lead-auth/private/api/stepFourSubmit");
// the image status QML reports for a picture shown
constexpr int kImageReady = 1;

using Keys = std::vector<std::pair<QString, QJsonValue>>;

// A customer whose step 4.1 the service has recorded ("4-1"), on step 4.2; step 4.1 went with the
// permanent address as the current one.
QCoro::Task<void> reachStepFourPointTwo(JourneyContext context, SandboxAdmin &admin, QJsonObject scenario = {},
                                        QJsonObject fault = {})
{
    const QJsonObject sameAddress{{QStringLiteral("isUseCurAddress"), true}};
    // `scenario` is this coroutine's own copy, so the caller's object stays as it was. A
    // "leadPatch" the caller had put in it would be replaced here, not merged.
    scenario.insert(QStringLiteral("leadPatch"), sameAddress);
    co_await resumeAtStepFour(context, admin, QStringLiteral("4-1"), QStringLiteral("/step_four_point_two"),
                              QStringLiteral("stepFourPointTwoScreen"), scenario, fault);
}

// Adds up matches over the whole item tree instead of stopping at the first, which is how the
// reminder journey tells one dialog from two stacked ones. Only visible items count, but the
// children of a hidden item are still walked. `root` must not be null.
int countNamed(QQuickItem *root, const QString &name)
{
    int count = root->objectName() == name && root->isVisible() ? 1 : 0;
    for (QQuickItem *child : root->childItems()) count += countNamed(child, name);
    return count;
}

// Searches below step 4.2's screen only, so an item of the same name elsewhere in the window is
// not picked up.
QQuickItem *screenItem(ScriptedCustomer &customer, const QString &name)
{
    return descendant(customer.findVisible(QStringLiteral("stepFourPointTwoScreen")), name);
}

// Waits until the first card picture in `box` has loaded over TLS (a generous real-time bound:
// the tests run journeys side by side on small machines).
QCoro::Task<void> expectPicturesShown(ScriptedCustomer &customer, SandboxAdmin &admin, QString box, QString what)
{
    // Only the first picture in the box is looked at. The pointer is used again after each pause
    // below, so the item has to stay alive during the wait.
    QQuickItem *picture = descendant(co_await customer.waitForItem(box), QStringLiteral("cardPicture"));
    QElapsedTimer waited;
    // The loop polls every 20 ms, and each pause hands control back so that the download can
    // progress. It ends when the picture is ready or after 30 seconds of real time.
    waited.start();
    while (picture->property("status").toInt() != kImageReady && waited.elapsed() < 30000) co_await customer.pause(20);
    // Read again because the loop also ends when the time is up; a picture that got ready during
    // the last pause still passes.
    const bool shown = picture->property("status").toInt() == kImageReady;
    if (!shown) {
        // Only the path is kept, without scheme and host, because its last segment is matched
        // against the sandbox's request lines below.
        const QString source = picture->property("source").toUrl().path();
        journeyLine(QStringLiteral("PICTURE %1 status %2 progress %3 after %4 ms")
                        .arg(source).arg(picture->property("status").toInt()).arg(picture->property("progress").toDouble())
                        .arg(waited.elapsed()));
        // section('/', -1) keeps what follows the last slash, so "/a/b/card.png" becomes
        // "card.png". The lines printed tell a picture that was never asked for from one that was
        // asked for and did not arrive.
        for (const QString &line : (co_await admin.requestLines()).filter(source.section(QLatin1Char('/'), -1)))
            journeyLine(QStringLiteral("SANDBOX received %1").arg(line));
    }
    expect(shown, what + QStringLiteral(": the card picture came over TLS"));
}

// The referrer typed with a pause in the middle, then the field left: one look-up, once the
// field has been left alone for 700 ms, whatever was typed before.
QCoro::Task<void> enterReferrer(ScriptedCustomer &customer, SandboxAdmin &admin)
{
    QQuickItem *input = inputOf(co_await customer.waitForItem(QStringLiteral("daoField")));
    scrollTo(customer, input);
    // The log may already hold earlier look-ups, so their number is noted and only what comes
    // after it is judged.
    const int before = int((co_await admin.requestLines()).filter(QStringLiteral("daoInfo")).size());
    customer.type(input, QStringLiteral("DAO"));
    // 300 ms is shorter than the 700 ms the field waits, so "DAO" on its own must not be looked
    // up. The second piece is typed after the first, which makes "DAO001".
    co_await customer.pause(300);
    customer.type(input, QStringLiteral("001"));
    // Tapping the title takes the customer out of the field.
    customer.tap(co_await customer.waitForItem(QStringLiteral("screenTitle")));
    // Waiting for the name first means the look-up has been answered by the time the log is read.
    QQuickItem *name = co_await customer.waitForItem(QStringLiteral("daoName"));
    expect(textOf(name) == QStringLiteral("Nguyễn Thị Hương"), QStringLiteral("the referrer's name is shown: ") + textOf(name));
    // mid(before) drops the earlier entries: with 2 look-ups before and 3 now, only the third is
    // left.
    const QStringList lookUps = (co_await admin.requestLines()).filter(QStringLiteral("daoInfo")).mid(before);
    // Comparing the whole list catches a second look-up as well as one sent for the half-typed
    // code.
    expect(lookUps == QStringList({QStringLiteral("GET /user-api/lead-auth/private/api/daoInfo?daoNumber=DAO001")}),
           QStringLiteral("one look-up for the code typed: ") + lookUps.join(QStringLiteral(", ")));
}

// Presses "Tiếp tục" and waits for the final confirmation, which opens over step 4.2.
QCoro::Task<void> submitAndConfirm(ScriptedCustomer &customer, QString shotName)
{
    tapInView(customer, co_await customer.waitForItem(QStringLiteral("continueButton")));
    // The journeys read the submitted body only after this wait, since the confirmation shows that
    // the submission went through.
    co_await customer.waitForItem(QStringLiteral("finalConfirmButton"));
    co_await settle(customer);
    shot(customer, shotName);
}

// Code, address and name come from the branch chosen; province and district are fixed, so the
// result fits only a branch of the specimen district.
Keys branchKeys(const Branch &b)
{
    return {{QStringLiteral("receiveCardBranchCode"), b.code},
            {QStringLiteral("receiveCardBranchAddress"), b.address},
            {QStringLiteral("receiveCardBranchProvince"), QStringLiteral("Hà Nội")},
            {QStringLiteral("receiveCardBranchProvinceCode"), QStringLiteral("01")},
            {QStringLiteral("receiveCardBranchDistrict"), QStringLiteral("Quận Minh Họa")},
            {QStringLiteral("receiveCardBranchDistrictCode"), QStringLiteral("999")},
            {QStringLiteral("receiveCardBranchName"), b.name}};
}

// The specimen card's address, where the card goes when the customer keeps the address shown.
Keys homeKeys(bool filled)
{
    // With `filled` false the seven keys stay in the body with empty strings; they are not left
    // out. The literals hold Vietnamese letters, hence fromUtf8.
    auto value = [filled](const char *text) { return filled ? QString::fromUtf8(text) : QString(); };
    return {{QStringLiteral("receiveAtHomeDetail"), value("Số 1 Đường Ví Dụ")},
            {QStringLiteral("receiveAtHomeDistrict"), value("Quận Minh Họa")},
            {QStringLiteral("receiveAtHomeDistrictCode"), value("999")},
            {QStringLiteral("receiveAtHomeProvince"), value("Hà Nội")},
            {QStringLiteral("receiveAtHomeProvinceCode"), value("01")},
            {QStringLiteral("receiveAtHomeWards"), value("Phường Mẫu")},
            {QStringLiteral("receiveAtHomeWardsCode"), value("99901")}};
}

// What every submission of these journeys carries besides the card, the address and the branch.
Keys commonKeys(const QString &referrer)
{
    // The e-mail typed on the screen goes out as "emailRegisterOmbra", while "email" itself is
    // sent empty. The user name is the customer's phone number.
    return {{QStringLiteral("daoCode"), referrer},
            {QStringLiteral("email"), QString()},
            {QStringLiteral("emailRegisterOmbra"), kEmail},
            {QStringLiteral("userNameRegisterOmbra"), kStepFourPhone}};
}

// Names the offer the sandbox should make: "three", "one" or "none". A journey that passes no
// offer gets the sandbox's own default, which shows the chooser for several cards.
QJsonObject cardsOnOffer(const char *offer) { return QJsonObject{{QStringLiteral("cards"), QString::fromLatin1(offer)}}; }

// Every key of a submission: the referrer, the card answers, where the card goes and the branch.
Keys submissionKeys(const QString &referrer, const QString &answer, const QString &card, bool atHome, bool wanted,
                    bool virtualCard, const QString &question, bool homeFilled, const Branch &branch)
{
    // `atHome` and `homeFilled` are separate because the address can go out even when the card is
    // collected at the branch. `wanted` becomes "isRegisterCard" and does not by itself empty the
    // other card keys, so the caller has to pass a consistent set.
    Keys keys = commonKeys(referrer);
    const Keys cardAnswers{{QStringLiteral("answerQuestion"), answer},
                           {QStringLiteral("cardRegister"), card},
                           {QStringLiteral("isReceiveAtHome"), atHome},
                           {QStringLiteral("isRegisterCard"), wanted},
                           {QStringLiteral("isRegisterCardVirtual"), virtualCard},
                           {QStringLiteral("secretQuestion"), question}};
    // The parts are appended in turn: 4 common keys, 6 card answers, 7 for the home address and 7
    // for the branch make 24.
    for (const Keys &part : {cardAnswers, homeKeys(homeFilled), branchKeys(branch)}) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

// Leaves the index of bodyOf at its default, which suits a journey that submits once. The failures
// journey submits twice and asks for the second body itself.
QCoro::Task<void> expectSubmission(SandboxAdmin &admin, Keys expected)
{
    const QJsonObject body = co_await admin.bodyOf(QStringLiteral("stepFourSubmit"));
    expectBody(body, expected);
}

} // namespace

// The happy path with several cards: the package panel opened, the e-mail typed, the debit card
// wanted, the second card chosen, a virtual card, the second security question and its answer,
// delivery to the address shown, the specimen district's branch, a referrer that exists. Used by
// "open-account" from step 4.1 on, and by "step-four-two" with three cards.
QCoro::Task<void> throughStepFourPointTwo(JourneyContext context, SandboxAdmin *admin, QString specialNumber,
                                          bool checkPictures)
{
    // The customer must already be on step 4.2. `admin` is dereferenced whatever `checkPictures`
    // says, for the referrer and the submission, so it must not be null.
    ScriptedCustomer &customer = context.customer;
    co_await waitLoaded(customer);
    shot(customer, QStringLiteral("step_four_point_two"));
    const QString accountShown = textOf(descendant(screenItem(customer, QStringLiteral("accountNumberRow")), QStringLiteral("value")));
    // An empty `specialNumber` stands for an ordinary account, whose row shows a sentence in place
    // of a number. Otherwise the row must show exactly the number passed in.
    if (specialNumber.isEmpty())
        expect(accountShown == QStringLiteral("Số tài khoản sẽ gửi về số\nđiện thoại bạn đăng ký"),
               QStringLiteral("an ordinary account's number is sent by SMS"));
    else
        expect(accountShown == specialNumber, QStringLiteral("the special number reserved is shown: ") + accountShown);
    QQuickItem *userName = co_await customer.waitForItem(QStringLiteral("userNameField"));
    // Both halves matter: the phone number must be filled in, and the field must be disabled so
    // that the customer cannot change it.
    expect(textOf(inputOf(userName)) == kStepFourPhone && !userName->isEnabled(),
           QStringLiteral("a new customer's user name is the phone number, fixed"));

    tapInView(customer, co_await customer.waitForItem(QStringLiteral("detailButton")));
    co_await customer.waitForItem(QStringLiteral("ombraDetail"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_four_point_two_package"));
    // The same button closes the panel again. Waiting until it is gone keeps the next taps off a
    // layout that is still changing.
    tapInView(customer, co_await customer.waitForItem(QStringLiteral("detailButton")));
    co_await waitForGone(customer, QStringLiteral("ombraDetail"));

    co_await fill(customer, QStringLiteral("emailField"), kEmail);
    // The index is the button's place in its group: 0 wants a card, 1 does not, as the journey
    // without a card shows.
    co_await check(customer, QStringLiteral("primeCardButtons"), 0);
    QQuickItem *chooser = co_await customer.waitForItem(QStringLiteral("multipleCards"));
    if (checkPictures) co_await expectPicturesShown(customer, *admin, QStringLiteral("cardPictureBox"), QStringLiteral("several cards"));
    // Card names count from zero, so "card1" is the second card. It is the one expected as
    // "DEBIT_VISA" in the submission below.
    QQuickItem *second = descendant(chooser, QStringLiteral("card1"));
    tapInView(customer, second);
    co_await settle(customer);
    // The radio's state is read from the name of its icon, after the screen has settled.
    expect(descendant(second, QStringLiteral("cardRadio"))->property("name").toString() == QStringLiteral("ic_radio_active.png"),
           QStringLiteral("the chosen card shows the active radio"));
    shot(customer, QStringLiteral("step_four_point_two_cards"));

    co_await check(customer, QStringLiteral("virtualCardButtons"), 0);
    QQuickItem *question = co_await customer.waitForItem(QStringLiteral("secretQuestionDropDown"));
    tapInView(customer, descendant(question, QStringLiteral("combo")));
    // Entries count from zero too: "entry1" is the second question and goes out as "SQS". The
    // journeys that leave the list alone expect "SQM".
    customer.tap(co_await customer.waitForItem(QStringLiteral("entry1")));
    co_await settle(customer);
    co_await fill(customer, QStringLiteral("answerField"), QStringLiteral("Trường Kim Đồng"));

    QQuickItem *delivery = co_await customer.waitForItem(QStringLiteral("deliveryAddress"));
    // The address is compared before anything in it is touched, so this is the default and not a
    // choice of the customer.
    expect(placesShown(delivery) == QStringList({QStringLiteral("Hà Nội"), QStringLiteral("Quận Minh Họa"), QStringLiteral("Phường Mẫu")}),
           QStringLiteral("the card goes by default to the address of step 4.1"));
    // The branch is kept because its code, name and address have to turn up again in the
    // submission.
    const Branch branch = co_await chooseBranch(customer);
    co_await enterReferrer(customer, *admin);
    shot(customer, QStringLiteral("step_four_point_two_filled"));

    co_await submitAndConfirm(customer, QStringLiteral("step_four_confirm"));
    // The three flags in a row are delivery at home, card wanted and virtual card. The later
    // `true` fills the home address, which matches the places checked above.
    const Keys expected = submissionKeys(QStringLiteral("DAO001"), QStringLiteral("Trường Kim Đồng"), QStringLiteral("DEBIT_VISA"),
                                         true, true, true, QStringLiteral("SQS"), true, branch);
    co_await expectSubmission(*admin, expected);
    // The event is compared as a whole string, so the spacing and the order inside the JSON count
    // as well.
    expect(context.host.events.contains(QStringLiteral("REGISTER_eKYC_VAS {\"dataArray\": [{\"card_active\": \"Yes\"}]}")),
           QStringLiteral("the host heard REGISTER_eKYC_VAS with card_active Yes"));
}

namespace {

QCoro::Task<int> stepFourTwo(JourneyContext context)
{
    // `admin` lives in this coroutine's frame until the journey returns, so the coroutines awaited
    // below can hold a reference or a pointer to it.
    SandboxAdmin admin;
    co_await reachStepFourPointTwo(context, admin, cardsOnOffer("three"));
    co_await throughStepFourPointTwo(context, &admin);
    journeyLine(QStringLiteral("RESULT step 4.2 sent with the second of three cards; reached the final confirmation"));
    co_return 0;
}

// One card on offer, after the card catalogue failed once: the failure's "Thử lại" brings the
// card; its panel shows it; the card is collected at the branch, no virtual card.
QCoro::Task<int> stepFourTwoOneCard(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    QJsonObject scenario = cardsOnOffer("one");
    // The forced code makes the card catalogue fail until it is set to null further down. The rest
    // of step 4.2 loads as usual, which is why waitLoaded still completes.
    scenario.insert(QStringLiteral("codes"), QJsonObject{{QStringLiteral("cardInfo"), QStringLiteral("CARD-99")}});
    co_await reachStepFourPointTwo(context, admin, scenario);
    co_await waitLoaded(customer);
    QQuickItem *retry = co_await customer.waitForItem(QStringLiteral("cardsRetryButton"));
    // findVisible looks once and does not wait, so the absence of the spinner is checked only
    // after the retry button has shown that the call is over.
    expect(customer.findVisible(QStringLiteral("cardsLoading")) == nullptr, QStringLiteral("a failed card catalogue leaves no spinner"));
    co_await waitForGone(customer, QStringLiteral("toastSheet"));
    shot(customer, QStringLiteral("step_four_point_two_cards_failed"));
    // The forced code has to go before the tap, or the retry would fail in the same way.
    co_await forceCode(admin, QStringLiteral("cardInfo"), QJsonValue::Null);
    tapInView(customer, retry);
    QQuickItem *single = co_await customer.waitForItem(QStringLiteral("singleCard"));
    co_await expectPicturesShown(customer, admin, QStringLiteral("singleCardPicture"), QStringLiteral("one card"));
    expect(textOf(descendant(single, QStringLiteral("singleCardName"))) == QStringLiteral("Thẻ ghi nợ nội địa Tavrin Napas"),
           QStringLiteral("the one card's name is shown"));
    co_await fill(customer, QStringLiteral("emailField"), kEmail);
    co_await check(customer, QStringLiteral("primeCardButtons"), 0);
    // Index 1 declines the virtual card, which is expected as "isRegisterCardVirtual" false.
    co_await check(customer, QStringLiteral("virtualCardButtons"), 1);
    // The spaces around the answer are deliberate: the expected body holds " Lan " too, so an
    // answer trimmed on its way would fail the comparison.
    co_await fill(customer, QStringLiteral("answerField"), QStringLiteral(" Lan "));
    // Index 1 collects the card at the branch, and the address panel must then disappear.
    co_await check(customer, QStringLiteral("receiveCardButtons"), 1);
    expect(customer.findVisible(QStringLiteral("deliveryAddress")) == nullptr, QStringLiteral("no delivery address when collected"));
    const Branch branch = co_await chooseBranch(customer);
    shot(customer, QStringLiteral("step_four_point_two_one_card"));
    co_await submitAndConfirm(customer, QStringLiteral("step_four_confirm_one_card"));

    // collected at the branch: the address shown for delivery still goes with the answers
    const Keys expected = submissionKeys(QString(), QStringLiteral(" Lan "), QStringLiteral("DEBIT_NAPAS"), false, true, false,
                                         QStringLiteral("SQM"), true, branch);
    // No question was picked here, so "SQM" is expected. The referrer was left empty and goes out
    // as an empty string.
    co_await expectSubmission(admin, expected);
    journeyLine(QStringLiteral("RESULT step 4.2 sent with the one card, collected at the branch"));
    co_return 0;
}

// Nothing on offer and no card wanted: a line says so (no spinner), the card panels go, the
// convenient branch stays; nothing of a card is sent.
QCoro::Task<int> stepFourTwoNoCard(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await reachStepFourPointTwo(context, admin, cardsOnOffer("none"));
    co_await waitLoaded(customer);
    // Waiting for the line about no cards first means the catalogue has been answered before the
    // spinner is looked for.
    co_await customer.waitForItem(QStringLiteral("noCardsText"));
    expect(customer.findVisible(QStringLiteral("cardsLoading")) == nullptr, QStringLiteral("an offer of no card leaves no spinner"));
    co_await fill(customer, QStringLiteral("emailField"), kEmail);
    co_await check(customer, QStringLiteral("primeCardButtons"), 1);
    // All three panels depend on wanting a card, so they are checked after the answer "no" has
    // been given.
    expect(customer.findVisible(QStringLiteral("multipleCards")) == nullptr && customer.findVisible(QStringLiteral("openVirtualCard")) == nullptr
               && customer.findVisible(QStringLiteral("cardDelivery")) == nullptr,
           QStringLiteral("no card panels, no virtual card, no delivery"));
    const Branch branch = co_await chooseBranch(customer);
    shot(customer, QStringLiteral("step_four_point_two_no_card"));
    co_await submitAndConfirm(customer, QStringLiteral("step_four_confirm_no_card"));

    // All three flags are false, and the card, the answer and the seven home address keys are
    // empty strings. The question stays "SQM" although no card is wanted, and the branch is filled
    // in as usual.
    const Keys expected = submissionKeys(QString(), QString(), QString(), false, false, false, QStringLiteral("SQM"), false, branch);
    co_await expectSubmission(admin, expected);
    expect(context.host.events.contains(QStringLiteral("REGISTER_eKYC_VAS {\"dataArray\": [{\"card_active\": \"No\"}]}")),
           QStringLiteral("the host heard REGISTER_eKYC_VAS with card_active No"));
    journeyLine(QStringLiteral("RESULT step 4.2 sent without a card"));
    co_return 0;
}

// Several cards and none chosen: "Tiếp tục" pressed twice opens one reminder; "Đồng ý" closes it
// and nothing went out; a card chosen, the answers go.
QCoro::Task<int> stepFourTwoReminder(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    // No offer is passed, so the sandbox's default applies; the journey relies on it holding
    // several cards.
    co_await reachStepFourPointTwo(context, admin);
    co_await waitLoaded(customer);
    co_await fill(customer, QStringLiteral("emailField"), kEmail);
    co_await check(customer, QStringLiteral("primeCardButtons"), 0);
    co_await check(customer, QStringLiteral("virtualCardButtons"), 1);
    co_await fill(customer, QStringLiteral("answerField"), QStringLiteral("Lan"));
    // With the e-mail, the answer and the branch given, the missing card is the only thing left to
    // remind the customer of.
    co_await chooseBranch(customer);

    QQuickItem *next = co_await customer.waitForItem(QStringLiteral("continueButton"));
    // The button is brought into view once, so that the two taps can follow each other directly.
    // There is no co_await between them, hence no pause in which the first could take its full
    // effect.
    scrollTo(customer, next);
    customer.tap(next);
    customer.tap(next);   // a double tap
    QQuickItem *dialog = co_await customer.waitForItem(QStringLiteral("alertDialog"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_four_point_two_reminder"));
    // The count starts at the window's content item and not at the dialog found, because a second
    // dialog would be beside it and not below it.
    const int dialogs = countNamed(dialog->window()->contentItem(), QStringLiteral("alertDialog"));
    expect(dialogs == 1, QStringLiteral("one reminder for a double tap (%1 open)").arg(dialogs));
    expect(textOf(descendant(dialog, QStringLiteral("alertParagraph"))) == QStringLiteral("Vui lòng chọn một loại thẻ"),
           QStringLiteral("the reminder asks to choose a card"));
    customer.tap(descendant(dialog, QStringLiteral("alertButton0")));
    co_await waitForGone(customer, QStringLiteral("alertDialog"));
    // The whole request log is searched, so this covers both taps and the closing of the dialog.
    expect((co_await admin.requestLines()).filter(kSubmissionPath).isEmpty(), QStringLiteral("nothing was sent"));

    // The first card this time, expected as "DEBIT_NAPAS"; seeing it in the body shows that the
    // choice made after the reminder is the one sent.
    tapInView(customer, descendant(co_await customer.waitForItem(QStringLiteral("multipleCards")), QStringLiteral("card0")));
    co_await settle(customer);
    co_await submitAndConfirm(customer, QStringLiteral("step_four_confirm_after_reminder"));
    const QJsonObject body = co_await admin.bodyOf(QStringLiteral("stepFourSubmit"));
    expect(body.value(QStringLiteral("cardRegister")) == QStringLiteral("DEBIT_NAPAS"), QStringLiteral("the card chosen after the reminder went out"));
    journeyLine(QStringLiteral("RESULT one reminder, then the chosen card went out"));
    co_return 0;
}

// Each call of step 4.2 failing: the lead (toast, "Thử lại"), every card picture (the placeholder
// holds the picture's place), the referrer look-up (no name, no error), an unknown referrer, and
// the submission (toast, the screen stays, sent again). The card catalogue failing is the state
// holder's test's.
QCoro::Task<int> stepFourTwoFailures(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    // The lambda is no coroutine itself: it hands on the task of forceCode, and the caller awaits
    // that.
    auto force = [&admin](QString operation, QJsonValue code) { return forceCode(admin, operation, code); };
    const QJsonObject leadFails{{QStringLiteral("codes"), QJsonObject{{QStringLiteral("leadInfo"), QStringLiteral("LEAD-99")}}}};
    // every card picture fails
    const QJsonObject pictureFault{{QStringLiteral("method"), QStringLiteral("GET")},
                                   {QStringLiteral("path"), QStringLiteral("user-api/lead-auth/public/api/card/images")},
                                   {QStringLiteral("status"), 500}, {QStringLiteral("times"), -1}};
    // Two kinds of failure are set up before the screen opens: an error code for the lead, and
    // HTTP status 500 for the pictures, which are asked for only once the lead has loaded.
    co_await reachStepFourPointTwo(context, admin, leadFails, pictureFault);
    QQuickItem *retry = co_await customer.waitForItem(QStringLiteral("retryButton"));
    co_await expectToast(customer, QStringLiteral("Không tìm thấy thông tin hồ sơ, vui lòng thử lại sau"), QStringLiteral("step_four_two_lead_failed"));
    // The lead has failed at this point and the retry button is on show, so the button's state is
    // final and needs no further wait.
    expect(!customer.findVisible(QStringLiteral("continueButton"))->property("isEnabled").toBool(),
           QStringLiteral("\"Tiếp tục\" is disabled without the data"));

    // Only the lead recovers here. The fault on the pictures stays, so the chooser appears with
    // pictures that cannot load.
    co_await force(QStringLiteral("leadInfo"), QJsonValue::Null);
    tapInView(customer, retry);
    co_await waitLoaded(customer);
    co_await waitForGone(customer, QStringLiteral("retryButton"));
    QQuickItem *chooser = co_await customer.waitForItem(QStringLiteral("multipleCards"));
    QQuickItem *box = descendant(chooser, QStringLiteral("cardPictureBox"));
    // The value of Image.Error in Qt Quick, where Null is 0, Ready 1 and Loading 2. A picture
    // still loading therefore keeps the wait below going.
    constexpr int imageError = 3;
    // the refused picture ends in an error (real time: journeys run side by side on small machines)
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000 && box && box->property("status").toInt() != imageError) co_await customer.pause(20);
    scrollTo(customer, box);
    co_await settle(customer);
    shot(customer, QStringLiteral("step_four_two_picture_failed"));
    QQuickItem *placeholder = descendant(box, QStringLiteral("cardPicturePlaceholder"));
    const int status = box ? box->property("status").toInt() : -1;
    expect(box && status == imageError && placeholder && placeholder->isVisible(),
           QStringLiteral("a picture that fails shows the placeholder (status %1, %2)")
               .arg(status)
               .arg(box ? box->property("source").toString() : QString()));
    // The size is compared after the failure, so a box that shrinks when its picture is missing
    // would be noticed.
    expect(box && box->width() == 158 && box->height() == 100, QStringLiteral("the failed picture keeps its 158 x 100 place"));
    // The fault on the pictures has no limit of times and would not run out by itself, so it is
    // removed before the next one is posted.
    co_await admin.call(QByteArrayLiteral("DELETE"), QStringLiteral("faults"));

    co_await fill(customer, QStringLiteral("emailField"), kEmail);
    // Without a card there is no card, question or answer to fill in, which leaves the e-mail, the
    // branch and the referrer.
    co_await check(customer, QStringLiteral("primeCardButtons"), 1);
    co_await chooseBranch(customer);

    // the look-up call fails (HTTP 500): its toasts, and neither a name nor an error under the field
    const QJsonObject referrerFault{{QStringLiteral("method"), QStringLiteral("GET")},
                                    {QStringLiteral("path"), QStringLiteral("user-api/lead-auth/private/api/daoInfo")},
                                    {QStringLiteral("status"), 500}, {QStringLiteral("times"), 1}};
    // "times" is 1, so the first look-up uses the fault up and the one for "ZZZ999" gets a real
    // answer from the service.
    co_await admin.call("POST", QStringLiteral("faults"), referrerFault);
    co_await fill(customer, QStringLiteral("daoField"), QStringLiteral("DAO001"));
    // The toast shows that the look-up has failed. Without this wait the check for no name and no
    // error could pass simply because no reply had come yet.
    co_await customer.waitForItem(QStringLiteral("toastSheet"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_four_two_referrer_failed"));
    expect(customer.findVisible(QStringLiteral("daoName")) == nullptr && customer.findVisible(QStringLiteral("daoError")) == nullptr,
           QStringLiteral("a failed look-up shows no name and no error"));
    co_await waitForGone(customer, QStringLiteral("toastSheet"));
    // a referrer the service does not know
    QQuickItem *referrer = inputOf(co_await customer.waitForItem(QStringLiteral("daoField")));
    // The old code has to be removed first, or the field would hold "DAO001ZZZ999".
    clearByKeys(customer, referrer);
    customer.type(referrer, QStringLiteral("ZZZ999"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("screenTitle")));
    QQuickItem *daoError = co_await customer.waitForItem(QStringLiteral("daoError"));
    expect(textOf(daoError) == QStringLiteral("Mã DAO Không chính xác"), QStringLiteral("an unknown referrer: ") + textOf(daoError));
    // This toast must be gone before the submission is sent, so that it cannot be mistaken for the
    // submission's own.
    co_await waitForGone(customer, QStringLiteral("toastSheet"));

    // The sandbox calls this operation "fourPointTwo", while the request it answers is logged
    // under "stepFourSubmit".
    co_await force(QStringLiteral("fourPointTwo"), QStringLiteral("LEAD-13"));
    QQuickItem *next = co_await customer.waitForItem(QStringLiteral("continueButton"));
    tapInView(customer, next);
    co_await expectToast(customer, QStringLiteral("Email đã được sử dụng, vui lòng nhập email khác"), QStringLiteral("step_four_two_submission_failed"));
    expect(customer.findVisible(QStringLiteral("stepFourPointTwoScreen")) != nullptr, QStringLiteral("the customer stays on step 4.2"));
    // Being enabled is not enough: a button still marked as loading would leave the customer stuck
    // after the refusal.
    expect(next->property("isEnabled").toBool() && !next->property("isLoading").toBool(), QStringLiteral("\"Tiếp tục\" can be pressed again"));
    co_await force(QStringLiteral("fourPointTwo"), QJsonValue::Null);
    // Nothing is typed again, so this also shows that the form kept its contents through the
    // failure.
    co_await submitAndConfirm(customer, QStringLiteral("step_four_confirm_after_failures"));
    const QStringList sent = (co_await admin.requestLines()).filter(kSubmissionPath);
    // The refused submission counts as well: one refused and one accepted make 2.
    expect(sent.size() == 2, QStringLiteral("the answers went out twice"));
    // Bodies count from zero, so index 1 is the second submission, the one that was accepted.
    const QJsonObject body = co_await admin.bodyOf(QStringLiteral("stepFourSubmit"), 1);
    // A referrer the service does not know is shown as an error under the field but does not hold
    // back the submission.
    expect(body.value(QStringLiteral("daoCode")) == QStringLiteral("ZZZ999"), QStringLiteral("the referrer typed goes as it is"));
    journeyLine(QStringLiteral("RESULT every failed call left a usable step 4.2"));
    co_return 0;
}

} // namespace

// The object is built during static initialization, before main runs, and ties each name to its
// function. The functions are local to this source file, so a journey left out of this list could
// not be started by name.
static const JourneyRegistration registered{{QStringLiteral("step-four-two"), stepFourTwo},
                                            {QStringLiteral("step-four-two-one-card"), stepFourTwoOneCard},
                                            {QStringLiteral("step-four-two-no-card"), stepFourTwoNoCard},
                                            {QStringLiteral("step-four-two-reminder"), stepFourTwoReminder},
                                            {QStringLiteral("step-four-two-failures"), stepFourTwoFailures}};
