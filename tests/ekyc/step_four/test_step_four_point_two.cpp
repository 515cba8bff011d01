// Step 4.2's state holder against the sandbox over TLS: the load and its pre-fills, the card
// rules, the checks, the body sent key by key, the referrer look-up, and failing calls.
#include <QtTest>

#include "flow_test_support.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "step_four/ekyc_step_four_notifier.h"
#include "step_four/step_four_point_two_screen.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

TestContext *g_module = nullptr;
EKycStepFourNotifier &holder() { return g_module->holder<EKycStepFourNotifier>(); }

// The screen starts both loads together; `cardsFirst` picks which answer arrives first.
bool load(bool cardsFirst = true)
{
    bool loaded = false;
    auto run = [&]() -> QCoro::Task<void> {
        if (cardsFirst) co_await holder().getListCards();
        loaded = co_await holder().loadLeadInfo42();
        if (!cardsFirst) co_await holder().getListCards();
    };
    finish(run());
    return loaded;
}

// The first branch of Hà Nội, as the branch section reports it.
void chooseFirstBranch()
{
    const BranchInfos &b = holder().provinceCatalogueHasBranch().province("01")->branchInfos.first();
    holder().branchChosen(EKycSearchableListModel::of(b.branchCode, b.branchName), b.branchAddress, b.branchName);
}

} // namespace

class TestStepFourPointTwo : public FlowTest {
    Q_OBJECT

    QJsonArray submissions() { return sandbox->requestsTo("stepFourSubmit"); }
    QJsonObject sentBody()
    {
        const QJsonArray sent = submissions();
        return sent.isEmpty() ? QJsonObject() : SandboxFixture::bodyOf(sent.last());
    }
    void submit() { finish(holder().submitFourPointTwo()); }
    int overlaysOf(const QString &file)
    {
        int open = 0;
        for (const Route &entry : module->navigator.entries())
            open += entry.component.fileName() == file ? 1 : 0;
        return open;
    }
    int reminders() { return overlaysOf(QStringLiteral("AlertDialog.qml")); }
    // the final confirmation opens over step 4.2, outside the routing history
    bool confirmationOpen() { return overlaysOf(QStringLiteral("EKycStepFourConfirm.qml")) == 1; }
    // Closes the dialogs and toasts on top, as the customer's taps would.
    void closeOverlays()
    {
        while (!module->navigator.entries().empty() && module->navigator.entries().back().kind == Route::Kind::overlay) {
            module->navigation().pop();
            QCoreApplication::processEvents();
        }
    }
    void lookUp(const QString &code)
    {
        holder().setDaoNumber(code);
        finish(holder().getDAO());
    }
    // What a customer who wants no card and fills everything in leaves in the form.
    void answerEverythingWithoutCard()
    {
        holder().userNameEdited(" an.nguyen90 ");
        holder().emailEdited(" an.nguyen@mail.com.vn ");
        holder().choosePrimeCard(1);
        chooseFirstBranch();
    }

private slots:
    void initTestCase() { QVERIFY(startSandbox()); }
    void init()
    {
        sandbox->reset();
        newModule();
        g_module = module.get();
        const QJsonObject session = sandbox->session("0912345678", "001090012345", "3-3");
        context().session().setValue(session.value("token").toString());
        // the customer comes through step 4.1 with the card's address as the current one
        auto passStepFourOne = [&]() -> QCoro::Task<void> {
            co_await holder().loadLeadInfo41();
            co_await holder().submitFourPointOne();
        };
        finish(passStepFourOne());
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_four_point_two"}));
    }
    void cleanup()
    {
        g_module = nullptr;
        module.reset();
    }
    void cleanupTestCase() { sandbox.reset(); }

    // What the lead pre-fills: the user name and whether it may be changed, the two card
    // answers, where the card goes, the referrer.
    void loadPrefillsFromTheLead_data()
    {
        QTest::addColumn<QJsonObject>("patch");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<bool>("userNameEditable");
        QTest::addColumn<int>("primeCard");
        QTest::addColumn<int>("virtualCard");
        QTest::addColumn<int>("receiveAt");
        QTest::addColumn<QString>("dao");
        QTest::newRow("new customer: the phone, fixed") << QJsonObject() << "0912345678" << false << -1 << -1 << 0 << "";
        QTest::newRow("known user name: editable")
            << QJsonObject{{"isTKAUserNamelExist", true}, {"userNameRegisterOmbra", "an.nguyen"}} << "an.nguyen" << true
            << -1 << -1 << 0 << "";
        QTest::newRow("card yes, virtual absent")
            << QJsonObject{{"isRegisterCard", true}, {"isRegisterCardVirtual", QJsonValue::Null}} << "0912345678" << false
            << 0 << -1 << 0 << "";
        QTest::newRow("card no, virtual no, at a branch")
            << QJsonObject{{"isRegisterCard", false}, {"isRegisterCardVirtual", false}, {"isReceiveAtHome", false}}
            << "0912345678" << false << 1 << 1 << 1 << "";
        QTest::newRow("referrer through the introducer code")
            << QJsonObject{{"daoCode", "19655"}, {"introducer", "DAO001"}} << "0912345678" << false << -1 << -1 << 0 << "DAO001";
        QTest::newRow("referrer code itself") << QJsonObject{{"daoCode", "DAO002"}} << "0912345678" << false << -1 << -1 << 0
                                              << "DAO002";
    }
    void loadPrefillsFromTheLead()
    {
        QFETCH(QJsonObject, patch);
        QFETCH(QString, userName);
        QFETCH(bool, userNameEditable);
        QFETCH(int, primeCard);
        QFETCH(int, virtualCard);
        QFETCH(int, receiveAt);
        QFETCH(QString, dao);
        sandbox->setScenario({{"leadPatch", patch}});
        QVERIFY(load());
        QVERIFY(holder().leadInfo42Loaded());
        QCOMPARE(holder().fourPointTwoRequestModel().userNameRegisterOmbra, userName);
        QCOMPARE(holder().shouldEnableUserNameRegisterOmbra(), userNameEditable);
        QCOMPARE(holder().openPrimeCard(), primeCard);
        QCOMPARE(holder().openVirtualCard(), virtualCard);
        QCOMPARE(holder().receiveCardAt(), receiveAt);
        QCOMPARE(holder().daoNumber(), dao);
        QVERIFY(holder().isDaoEditable());
        // the card goes by default to the address the lead recorded in step 4.1
        QCOMPARE(holder().fourPointTwoRequestModel().receiveAtHomeWardsCode, QString("99901"));
        QCOMPARE(holder().emailError(), QString("Vui lòng nhập địa chỉ email"));
        // the first look-up starts with the load, only for a code worth asking about
        if (!dao.isEmpty()) {
            QTRY_COMPARE(holder().daoName().isEmpty(), false);
            QCOMPARE(sandbox->requestsTo("daoInfo").size(), 1);
        }
    }

    void referrerFixedForPartnerCustomers_data()
    {
        QTest::addColumn<QString>("network");
        QTest::addColumn<bool>("editable");
        for (const char *partner : {"Accesstrade", "RIO", "Main_Dinos"}) QTest::newRow(partner) << partner << false;
        QTest::newRow("another network") << "Organic" << true;
        QTest::newRow("letter case differs") << "rio" << true;
    }
    void referrerFixedForPartnerCustomers()
    {
        QFETCH(QString, network);
        QFETCH(bool, editable);
        AppConfigValues values;
        values.adjustNetworkName = network;
        context().config().setConfig(values);
        QVERIFY(load());
        QCOMPARE(holder().isDaoEditable(), editable);
    }

    void userNameRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        const QString format = "Vui lòng nhập đúng định dạng và từ 6 đến 50 ký tự";
        QTest::newRow("empty") << "" << "Vui lòng nhập tên đăng nhập";
        QTest::newRow("five") << "abc12" << format;
        QTest::newRow("six") << "abc123" << "";
        QTest::newRow("fifty") << QString(50, 'a') << "";
        QTest::newRow("fifty-one") << QString(51, 'a') << format;
        QTest::newRow("signs allowed") << "a.n-g_u@y" << "";
        QTest::newRow("inner blank") << "abc 123" << format;
        QTest::newRow("accented letter") << "nguyễnvăn" << format;
    }
    void userNameRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        QVERIFY(load());
        holder().userNameEdited(name);
        QCOMPARE(holder().validateUsernameOMBRA(), error.isEmpty());
        QCOMPARE(holder().userNameError(), error);
    }

    void emailRule_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("error");
        const QString invalid = "Địa chỉ email không hợp lệ";
        QTest::newRow("empty") << "" << "Vui lòng nhập địa chỉ email";
        QTest::newRow("five before the at sign") << "annnn@mail.vn" << "";
        QTest::newRow("two endings") << "an.nguyen@mail.com.vn" << "";
        QTest::newRow("four before the at sign") << "anna@mail.vn" << invalid;
        QTest::newRow("capital letter") << "Annnn@mail.vn" << invalid;
        QTest::newRow("three endings") << "annnn@mail.co.uk.vn" << invalid;
        QTest::newRow("five-letter ending") << "annnn@mail.vnvnv" << invalid;
        QTest::newRow("one-letter domain") << "annnn@m.vn" << invalid;
        QTest::newRow("blanks trimmed") << "  annnn@mail.vn " << "";
    }
    void emailRule()
    {
        QFETCH(QString, email);
        QFETCH(QString, error);
        QVERIFY(load());
        holder().emailEdited(email);
        holder().validateEmail();
        QCOMPARE(holder().emailError(), error);
    }

    // Several cards: choose one, a virtual card, the security question, delivery to the
    // current address, a branch and a referrer; the body as sent, key by key.
    void submissionWithCardKeyByKey()
    {
        HostRecorder host(context().channels());
        sandbox->setScenario({{"cards", "three"}});
        QVERIFY(load());
        holder().userNameEdited("an.nguyen90");
        holder().emailEdited("an.nguyen@mail.com.vn");
        holder().choosePrimeCard(0);
        holder().chooseCard("DEBIT_VISA");
        holder().chooseVirtualCard(0);
        holder().chooseSecretQuestion("SQS");
        holder().answerEdited("Trường Kim Đồng");
        chooseFirstBranch();
        lookUp("DAO001");
        QCOMPARE(holder().daoName(), QString("Nguyễn Thị Hương"));
        submit();
        const BranchInfos &b = holder().provinceCatalogueHasBranch().province("01")->branchInfos.first();
        const QJsonObject expected{{"answerQuestion", "Trường Kim Đồng"}, {"cardRegister", "DEBIT_VISA"}, {"daoCode", "DAO001"},
                                   {"email", ""}, {"emailRegisterOmbra", "an.nguyen@mail.com.vn"}, {"isReceiveAtHome", true},
                                   {"isRegisterCard", true}, {"isRegisterCardVirtual", true},
                                   {"receiveAtHomeDetail", "Số 1 Đường Ví Dụ"}, {"receiveAtHomeDistrict", "Quận Minh Họa"},
                                   {"receiveAtHomeDistrictCode", "999"}, {"receiveAtHomeProvince", "Hà Nội"},
                                   {"receiveAtHomeProvinceCode", "01"}, {"receiveAtHomeWards", "Phường Mẫu"},
                                   {"receiveAtHomeWardsCode", "99901"}, {"receiveCardBranchCode", b.branchCode},
                                   {"receiveCardBranchAddress", b.branchAddress}, {"receiveCardBranchProvince", ""},
                                   {"receiveCardBranchProvinceCode", ""}, {"receiveCardBranchDistrict", ""},
                                   {"receiveCardBranchDistrictCode", ""}, {"receiveCardBranchName", b.branchName},
                                   {"secretQuestion", "SQS"}, {"userNameRegisterOmbra", "an.nguyen90"}};
        const QJsonObject body = sentBody();
        for (auto it = expected.begin(); it != expected.end(); ++it) QCOMPARE(body.value(it.key()), it.value());
        QCOMPARE(body.keys(), expected.keys());
        QCOMPARE(host.events(), QStringList({"REGISTER_eKYC_VAS {\"dataArray\": [{\"card_active\": \"Yes\"}]}",
                                             "REGISTER_eKYC_VAS_INSIDER {\"dataArray\": [{\"IDC_issue\": \"Yes\"}]}"}));
        QVERIFY(confirmationOpen());
        QVERIFY(!holder().isLoading());
    }

    // No card: nothing of the card goes out, whatever was answered before changing one's mind.
    void submissionWithoutCardClearsTheCard()
    {
        HostRecorder host(context().channels());
        sandbox->setScenario({{"cards", "one"}});
        QVERIFY(load());
        holder().choosePrimeCard(0);
        holder().chooseVirtualCard(0);
        holder().answerEdited("Lan");
        answerEverythingWithoutCard();
        submit();
        const QJsonObject body = sentBody();
        QCOMPARE(body.value("isRegisterCard"), QJsonValue(false));
        QCOMPARE(body.value("isRegisterCardVirtual"), QJsonValue(false));
        QCOMPARE(body.value("isReceiveAtHome"), QJsonValue(false));
        QCOMPARE(body.value("userNameRegisterOmbra"), QJsonValue("an.nguyen90"));
        for (const char *key : {"cardRegister", "answerQuestion", "receiveAtHomeDetail", "receiveAtHomeDistrict",
                                "receiveAtHomeDistrictCode", "receiveAtHomeProvince", "receiveAtHomeProvinceCode",
                                "receiveAtHomeWards", "receiveAtHomeWardsCode", "email"})
            QCOMPARE(body.value(key), QJsonValue(""));
        QCOMPARE(host.events(), QStringList({"REGISTER_eKYC_VAS {\"dataArray\": [{\"card_active\": \"No\"}]}",
                                             "REGISTER_eKYC_VAS_INSIDER {\"dataArray\": [{\"IDC_issue\": \"No\"}]}"}));
    }

    // One card on offer: answering yes takes it, whichever load answered first.
    void oneCardIsTakenWhenWanted_data()
    {
        QTest::addColumn<bool>("cardsFirst");
        QTest::newRow("cards first") << true;
        QTest::newRow("lead first") << false;
    }
    void oneCardIsTakenWhenWanted()
    {
        QFETCH(bool, cardsFirst);
        sandbox->setScenario({{"cards", "one"}, {"leadPatch", QJsonObject{{"isRegisterCard", true}}}});
        QVERIFY(load(cardsFirst));
        QCOMPARE(holder().fourPointTwoRequestModel().cardRegister, QString("DEBIT_NAPAS"));
        holder().choosePrimeCard(1);
        QCOMPARE(holder().fourPointTwoRequestModel().cardRegister, QString());
        holder().choosePrimeCard(0);
        QCOMPARE(holder().fourPointTwoRequestModel().cardRegister, QString("DEBIT_NAPAS"));
    }

    // Several cards and none chosen: the customer is asked, whichever load answered first (a
    // card the customer never picked is never sent); a lead's earlier choice still offered stays.
    void severalCardsNeedAChoice_data()
    {
        QTest::addColumn<bool>("cardsFirst");
        QTest::addColumn<QString>("leadCard");
        QTest::addColumn<QString>("kept");
        QTest::newRow("cards first, none") << true << "" << "";
        QTest::newRow("lead first, none") << false << "" << "";
        QTest::newRow("earlier choice offered") << false << "DEBIT_VISA" << "DEBIT_VISA";
        QTest::newRow("earlier choice withdrawn") << false << "DEBIT_MASTER" << "";
    }
    void severalCardsNeedAChoice()
    {
        QFETCH(bool, cardsFirst);
        QFETCH(QString, leadCard);
        QFETCH(QString, kept);
        sandbox->setScenario({{"cards", "two"}, {"leadPatch", QJsonObject{{"cardRegister", leadCard}}}});
        QVERIFY(load(cardsFirst));
        QCOMPARE(holder().fourPointTwoRequestModel().cardRegister, kept);
        answerEverythingWithoutCard();
        holder().choosePrimeCard(0);
        holder().chooseVirtualCard(1);
        holder().answerEdited("Lan");
        submit();
        QVariantMap reminder;
        for (const Route &entry : module->navigator.entries())
            if (entry.component.fileName() == QLatin1String("AlertDialog.qml")) reminder = entry.properties;
        if (!kept.isEmpty()) {
            QVERIFY(reminder.isEmpty());
            QCOMPARE(sentBody().value("cardRegister").toString(), kept);
            return;
        }
        QCOMPARE(reminder.value("title").toString(), QString("Thông báo"));
        QCOMPARE(reminder.value("paragraphs").toStringList(), QStringList({"Vui lòng chọn một loại thẻ"}));
        QCOMPARE(reminder.value("buttons").toStringList(), QStringList({"Đồng ý"}));
        QVERIFY2(holder().cardChoiceMissing(), "the screen brings the card choices into sight");
        QCOMPARE(toastMessages(module->navigator).first(), QString("Vui lòng kiểm tra lại thông tin đã nhập"));
        QVERIFY(submissions().isEmpty());
        // "Tiếp tục" pressed again while the reminder is up: still one reminder; once it is
        // closed, the next press asks again
        submit();
        QCOMPARE(reminders(), 1);
        closeOverlays();
        QCOMPARE(reminders(), 0);
        submit();
        QCOMPARE(reminders(), 1);
        // choosing one in the chooser lets it through
        closeOverlays();
        holder().chooseCard("DEBIT_VISA");
        QVERIFY(!holder().cardChoiceMissing());
        submit();
        QCOMPARE(sentBody().value("cardRegister").toString(), QString("DEBIT_VISA"));
    }

    // An edit drops the field's error, as the field drops its error line at the first key: the
    // rebuild that any later answer brings ("Có" for the card) shows no error about the text as
    // it was. Leaving the field checks the new text.
    void anEditDropsTheFieldsError_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("e-mail") << "email";
        QTest::newRow("user name") << "userName";
        QTest::newRow("answer") << "answer";
        QTest::newRow("delivery detail") << "delivery";
    }
    void anEditDropsTheFieldsError()
    {
        QFETCH(QString, field);
        QVERIFY(load());
        holder().choosePrimeCard(0);
        holder().chooseReceiveCardAt(0);
        const auto error = [&]() -> bool {
            if (field == "email") return !holder().emailError().isEmpty();
            if (field == "userName") return !holder().userNameError().isEmpty();
            if (field == "answer") return !holder().answerError().isEmpty();
            return holder().isReceiveAtCurrentAddressAddressError();
        };
        // the error raised for an empty field
        holder().emailEdited("");
        holder().userNameEdited("");
        holder().answerEdited("");
        holder().deliveryDetailEdited("");
        QVERIFY(!holder().validateFourPointTwo());
        holder().deliveryDetailLostFocus();
        closeOverlays();
        QVERIFY(error());
        const int revision = holder().revision();
        if (field == "email") holder().emailEdited("an.nguyen@mail.com.vn");
        else if (field == "userName") holder().userNameEdited("an.nguyen90");
        else if (field == "answer") holder().answerEdited("Lan");
        else holder().deliveryDetailEdited("12 Hàng Bông");
        QVERIFY(!error());
        // only the answer's line, which the screen keeps outside the field, needs a notification
        QCOMPARE(holder().revision() != revision, field == "answer");
        holder().choosePrimeCard(0);
        QVERIFY2(!error(), "the rebuild after \"Có\" brings no stale error");
        // leaving the field checks it as it is now
        if (field == "email") {
            holder().emailEdited("an.nguyen@");
            holder().validateEmail();
            QCOMPARE(holder().emailError(), QString("Địa chỉ email không hợp lệ"));
        }
    }

    // Each check with what it raises; nothing is sent and the toast asks to look again.
    void checks_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("prime card unanswered") << "prime";
        QTest::newRow("virtual card unanswered") << "virtual";
        QTest::newRow("no answer to the question") << "answer";
        QTest::newRow("delivery ward missing") << "ward";
        QTest::newRow("no branch, no card") << "branch";
        QTest::newRow("bad e-mail") << "email";
    }
    void checks()
    {
        QFETCH(QString, what);
        sandbox->setScenario({{"cards", "one"}});
        QVERIFY(load());
        holder().userNameEdited("an.nguyen90");
        holder().emailEdited(what == "email" ? "An@mail.vn" : "an.nguyen@mail.vn");
        if (what != "prime") holder().choosePrimeCard(what == "branch" ? 1 : 0);
        if (what != "virtual") holder().chooseVirtualCard(1);
        if (what != "answer") holder().answerEdited("Lan");
        if (what == "ward") {
            const auto *district = holder().provinceCatalogue().district("01", "999");
            holder().deliveryDistrictChosen(EKycSearchableListModel::of(district->districtCode, district->districtName));
        }
        if (what != "branch") chooseFirstBranch();
        submit();
        QVERIFY(submissions().isEmpty());
        QCOMPARE(toastMessages(module->navigator), QStringList({"Vui lòng kiểm tra lại thông tin đã nhập"}));
        QCOMPARE(holder().errCardRegister(),
                 what == "prime" ? QString("Quý khách vui lòng lựa chọn mở thẻ hoặc không") : QString());
        QCOMPARE(holder().errorVirtualCard(),
                 what == "virtual" ? QString("Quý khách vui lòng lựa chọn mở thẻ phi vật lý (Thẻ ảo) hoặc không") : QString());
        QCOMPARE(holder().answerError(), what == "answer" ? QString("Vui lòng nhập câu trả lời") : QString());
        QCOMPARE(holder().isReceiveAtCurrentAddressWardError(), what == "ward");
        QVERIFY(!holder().isReceiveAtCurrentAddressDistrictError());
        QCOMPARE(holder().errorReceiveCardBrannchCode(), what == "branch");
        QCOMPARE(holder().emailError().isEmpty(), what != "email");
    }

    // The branch sections: a new province or district clears what lay under it, each kind its
    // own fields.
    void branchSectionsClearBelowTheChoice_data()
    {
        QTest::addColumn<bool>("delivery");
        QTest::addColumn<bool>("codeKept");
        QTest::addColumn<bool>("nameKept");
        QTest::newRow("no card (A)") << false << true << false;
        QTest::newRow("card wanted (B)") << true << false << true;
    }
    void branchSectionsClearBelowTheChoice()
    {
        QFETCH(bool, delivery);
        QFETCH(bool, codeKept);
        QFETCH(bool, nameKept);
        QVERIFY(load());
        for (int level : {0, 1}) {
            chooseFirstBranch();
            const auto entry = EKycSearchableListModel::of("79", "Thành phố Hồ Chí Minh");
            level == 0 ? holder().branchProvinceChosen(entry, delivery) : holder().branchDistrictChosen(entry, delivery);
            const FourPointTwoRequestModel &r = holder().fourPointTwoRequestModel();
            QCOMPARE(r.receiveCardBranchAddress, QString());
            QCOMPARE(r.receiveCardBranchCode.isEmpty(), !codeKept);
            QCOMPARE(r.receiveCardBranchName.isEmpty(), !nameKept);
            QCOMPARE(r.receiveCardBranchDistrictCode, level == 0 ? QString() : QString("79"));
        }
    }

    // The referrer look-up: only codes of 4 to 6 characters are asked about.
    void referrerLookUp_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("known") << "DAO002" << 1 << "Trần Văn Minh" << "";
        QTest::newRow("unknown") << "ZZZ9" << 1 << "" << "Mã DAO Không chính xác";
        QTest::newRow("three characters") << "DAO" << 0 << "" << "";
        QTest::newRow("seven characters") << "DAO0011" << 0 << "" << "";
        QTest::newRow("reserved character, one query value") << "DAO&01" << 1 << "Lê Hoàng Anh" << "";
    }
    void referrerLookUp()
    {
        QFETCH(QString, code);
        QFETCH(int, requests);
        QFETCH(QString, name);
        QFETCH(QString, error);
        QVERIFY(load());
        lookUp(code);
        const QJsonArray sent = sandbox->requestsTo("daoInfo");
        QCOMPARE(sent.size(), requests);
        QCOMPARE(holder().daoName(), name);
        QCOMPARE(holder().daoError(), error);
        QCOMPARE(holder().fourPointTwoRequestModel().daoCode, code);
    }

    // The referrer field: the customer types, leaves the field, comes back within 700 ms and
    // types on; one look-up per pause, for the code as it stood then.
    void referrerLookUpWaitsForAPause()
    {
        QVERIFY(load());
        StepFourPointTwoScreen screen(context());
        const auto lookedUp = [&] {
            QStringList codes;
            for (const QJsonValue &request : sandbox->requestsTo("daoInfo"))
                codes << request.toObject().value("query").toArray().first().toObject().value("value").toString();
            return codes;
        };
        const std::pair<const char *, int> typing[] = {{"D", 100}, {"DAO", 300}, {"DAO0", 699}, {"DAO00", 699}, {"DAO002", 0}};
        for (const auto &[text, pause] : typing) {
            holder().setDaoNumber(text);
            screen.referrerLostFocus();
            module->clock.advance(pause);
        }
        QVERIFY(lookedUp().isEmpty());
        module->clock.advance(StepFourPointTwoScreen::referrerDebounceMs);
        QTRY_COMPARE(holder().daoName(), QString("Trần Văn Minh"));
        QCOMPARE(lookedUp(), QStringList({"DAO002"}));
        holder().setDaoNumber("DAO001");
        screen.referrerLostFocus();
        module->clock.advance(StepFourPointTwoScreen::referrerDebounceMs);
        QTRY_COMPARE(holder().daoName(), QString("Nguyễn Thị Hương"));
        QCOMPARE(lookedUp(), QStringList({"DAO002", "DAO001"}));
        QCOMPARE(holder().fourPointTwoRequestModel().daoCode, QString("DAO001"));
    }

    void feeRow_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << "" << "Miễn phí";
        QTest::newRow("zero") << "0" << "Miễn phí";
        QTest::newRow("millions") << "1100000" << "1 100 000 VND";
        QTest::newRow("below a thousand") << "500" << "500 VND";
        QTest::newRow("fraction rounds") << "2000000.6" << "2 000 001 VND";
        QTest::newRow("not a number: as written") << "liên hệ" << "liên hệ VND";
    }
    void feeRow()
    {
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        QCOMPARE(StepFourPointTwoScreen::formatFee(amount, "VND"), shown);
    }

    // The cards the panels show ("none" when nothing is on offer): one entry per card in catalogue
    // order, picture addresses once the base address is known (the file name percent-encoded),
    // and a new list only when the offer changes, never for a change of the answers (the panels
    // would be made again and every picture fetched again).
    void cardsForThePanels()
    {
        sandbox->setScenario({{"cards", "none"}});
        QVERIFY(load());
        QCOMPARE(StepFourPointTwoScreen(context()).cardsState(), QString("none"));

        sandbox->setScenario({{"cards", "three"}});
        StepFourPointTwoScreen screen(context());
        QSignalSpy changes(&screen, &StepFourPointTwoScreen::cardsChanged);
        QVERIFY(load());
        QCOMPARE(screen.cardsState(), QString("shown"));
        QCOMPARE(screen.cards().size(), 3);
        QCOMPARE(screen.cards().at(1).cardType, QString("DEBIT_VISA"));
        QCOMPARE(screen.cards().at(1).imageUrl, QString());
        QCOMPARE(changes.size(), 1);
        screen.load();
        QTRY_VERIFY(holder().leadInfo42Loaded());
        QVERIFY(screen.cards().at(1).imageUrl.endsWith("user-api/lead-auth/public/api/card/images?fileName=debit_visa.png"));
        QCOMPARE(screen.cardImageUrl("a b&c.png").section('=', 1), QString("a%20b%26c.png"));
        const qsizetype afterLoad = changes.size();
        holder().choosePrimeCard(0);
        holder().chooseCard("DEBIT_VISA");
        holder().chooseVirtualCard(1);
        QCOMPARE(changes.size(), afterLoad);
    }

    // The screen's texts from the lead: the account number row and the fee row.
    void accountRows_data()
    {
        QTest::addColumn<QJsonObject>("patch");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("fee");
        QTest::newRow("ordinary number, no fee") << QJsonObject{{"onlineFeeAmount", "0"}}
                                                 << "Số tài khoản sẽ gửi về số\nđiện thoại bạn đăng ký" << "Miễn phí";
        QTest::newRow("special number with a fee")
            << QJsonObject{{"type", "SPECIAL"}, {"accountNumber", "8886868"}, {"onlineFeeAmount", "1100000"}} << "8886868"
            << "1 100 000 VND";
    }
    void accountRows()
    {
        QFETCH(QJsonObject, patch);
        QFETCH(QString, account);
        QFETCH(QString, fee);
        sandbox->setScenario({{"leadPatch", patch}});
        StepFourPointTwoScreen screen(context());
        QCOMPARE(screen.accountNumberText(), QString());
        QVERIFY(load());
        QCOMPARE(screen.accountNumberText(), account);
        QCOMPARE(screen.feeText(), fee);
    }

    // Each call failing: the load stops (retry works), the submission keeps the answers.
    void failingCalls_data()
    {
        QTest::addColumn<QString>("operation");
        for (const char *op : {"leadInfo", "provinces", "cardInfo", "daoInfo", "fourPointTwo"}) QTest::newRow(op) << op;
    }
    void failingCalls()
    {
        QFETCH(QString, operation);
        sandbox->setScenario({{"codes", QJsonObject{{operation, "X-99"}}}});
        const bool loaded = load();
        QCOMPARE(loaded, operation != "leadInfo" && operation != "provinces");
        if (operation == "cardInfo") {
            // the failure is kept for the screen: its message and "Thử lại", never a spinner
            QVERIFY(holder().cards().isEmpty());
            StepFourPointTwoScreen screen(context());
            QCOMPARE(screen.cardsState(), QString("failed"));
            sandbox->setScenario({{"codes", QJsonObject{{operation, QJsonValue::Null}}}});
            screen.reloadCards();
            QCOMPARE(screen.cardsState(), QString("loading"));
            QTRY_COMPARE(screen.cardsState(), QString("shown"));
            QVERIFY(!holder().cards().isEmpty());
        }
        if (operation == "daoInfo") {
            // a FAIL reply reads as an unknown referrer; a call that fails leaves no message
            QVERIFY(toastMessages(module->navigator).isEmpty());
            sandbox->addFault({{"path", "user-api/lead-auth/private/api/daoInfo"}, {"status", 500}, {"times", 1}});
            lookUp("DAO001");
            QCOMPARE(holder().daoName(), QString());
            QCOMPARE(holder().daoError(), QString());
        }
        if (operation == "fourPointTwo") {
            answerEverythingWithoutCard();
            submit();
            QCOMPARE(submissions().size(), 1);
            QVERIFY(!holder().isLoading());
            QVERIFY(!confirmationOpen());
        }
        // a FAIL reply shows its message; the referrer's HTTP failure, its reply's message and then
        // the general text (which replaces it on screen)
        QCOMPARE(toastMessages(module->navigator).size(), 1);
        QCOMPARE(module->navigator.toastsShown().size(), operation == "daoInfo" ? 2 : 1);
        sandbox->setScenario({{"codes", QJsonObject{{operation, QJsonValue::Null}}}});
        QVERIFY(load());
    }
};

QTEST_MAIN(TestStepFourPointTwo)
#include "test_step_four_point_two.moc"
