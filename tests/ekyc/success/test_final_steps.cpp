// The end of the journey against the sandbox over TLS: the final confirmation's actions, the
// contract's fetch, the success analytics and the final reply handed to the host.
#include <QtTest>

#include "apis/api_helper.h"
#include "console_capture.h"
#include "flow_test_support.h"
#include "helpers/app_data.h"
#include "helpers/build_settings.h"
#include "navigation/route_table.h"
#include "step_four/ekyc_step_four_notifier.h"
#include "success/contract_page_controller.h"
#include "success/final_confirmation.h"
#include "success/success_screen_controller.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

// Expected when a call times out or cannot connect. It differs from the HTTP 500 toast, which has
// a comma and no "sau", so the two texts are not interchangeable.
const QString kGeneral = QStringLiteral("Đã có lỗi xảy ra vui lòng thử lại sau");
// Serves both as the filter on the sandbox's recorded requests and as the path of an injected
// fault, so one constant keeps the two in step.
const QString kRegisterOtp = QStringLiteral("user-api/lead-auth/private/api/registerOTP");

// Text that is not a JSON object gives an empty object, whose missing keys read as undefined
// values or empty strings rather than raising an error.
QJsonObject parsed(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

} // namespace

// On a fresh module context per test (whose clock stands still, so toasts stay up), signed in as
// a customer who has sent both step-four forms.
class TestFinalSteps : public FlowTest {
    Q_OBJECT

    QString token;

    // Looked up through the module on each call, so after newModule() it gives the new module's
    // notifier. A reference kept from before a restart must not be used.
    EKycStepFourNotifier &stepFour() { return module->holder<EKycStepFourNotifier>(); }
    // Step 4.2 on screen with the final confirmation open over it.
    void openConfirmation()
    {
        navigation().pushNamed("/step_four_point_two");
        openFinalConfirmation(context());
        // A failed QCOMPARE here returns from this helper only; the test is marked failed but the
        // calling function still runs on.
        QCOMPARE(module->navigator.top().component, RouteTable::screenUrl("EKycStepFourConfirm.qml"));
    }
    // A new module signed in as the same customer, whose calls time out after 0.8 s.
    bool restartWithShortDeadlines()
    {
        // This replaces the module, so call it before opening screens or taking references. The
        // result is returned so that the caller can wrap it in QVERIFY and stop there. The token
        // from init() is reused, which keeps the sandbox's customer and progress.
        if (!shortenDeadlines(800, 800)) return false;
        newModule();
        context().session().setValue(token);
        return true;
    }
    // The final OTP requested and confirmed with the right code: the account is open.
    void openTheAccount()
    {
        // The request has to finish before lastOtp() is read, since the code to confirm is the one
        // this request made the sandbox issue.
        finish(stepFour().registerOTPFinalStep());
        otp().setOtp(sandbox->lastOtp());
        finish(otp().stepFourConfirmOTP());
        // Checked before the dereference below: on an empty reply QVERIFY leaves the helper
        // instead of reading an empty optional.
        QVERIFY(otp().finishResponseModel().has_value());
        QCOMPARE(otp().finishResponseModel()->status, QString("SUCCESS"));
    }

private slots:
    // When this fails, Qt Test runs none of the test functions, so they can use the sandbox
    // without checking it.
    void initTestCase() { QVERIFY(startSandbox()); }
    void init()
    {
        // Runs before each data row too. Resetting first means the session, faults and recorded
        // requests belong to this row alone, which the request counts and first() lookups below
        // rely on.
        sandbox->reset();
        newModule();
        token = sandbox->session("0912345678", "001090012345", "4-2").value("token").toString();
        context().session().setValue(token);
    }
    // The module goes after each row, while the sandbox server lives on until cleanupTestCase().
    void cleanup() { module.reset(); }
    void cleanupTestCase() { sandbox.reset(); }

    // ---- the confirmation ----------------------------------------------------------------------

    void confirmRequestsTheFinalOtpAndOpensTheOtpScreen()
    {
        // Attached before the press, so the event sent by confirm() is recorded.
        HostRecorder host(context().channels());
        openConfirmation();
        FinalConfirmationController controller(context());
        QSignalSpy changes(&stepFour(), &EKycStepFourNotifier::changed);
        controller.confirm();
        // The flag must already be up when confirm() returns, without the event loop running; that
        // is what lets the second press below be ignored.
        QVERIFY(stepFour().isRegisteringOtp());
        controller.confirm();   // pressed again while the request is out: nothing more
        // confirm() is not passed to finish() here, so this macro runs the event loop until the
        // reply has been handled.
        QTRY_VERIFY(!stepFour().isRegisteringOtp());

        QCOMPARE(sandbox->requestsTo(kRegisterOtp).size(), 1);
        QCOMPARE(host.events(), QStringList({"REGISTER_eKYC_TNC_SUCCESS {\"dataArray\": []}"}));
        // The expected session is taken from the reply the sandbox recorded, so the test holds
        // whatever value the service generates.
        const QJsonObject reply = parsed(sandbox->requestsTo(kRegisterOtp).first()["reply"]["body"].toString());
        QCOMPARE(stepOne().sessionToConfirmed(), reply["data"]["sessionToConfirmed"].toString());
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_four_point_two", "/otp_step_four"}));
        QCOMPARE(module->navigator.top().properties.value("mode").toString(), EKycOTPNotifier::modeStepFour);
        // At least two notifications, enough for the screen to follow the flag going up and coming
        // down again.
        QVERIFY(changes.size() >= 2);
        // the OTP screen confirms the session the request returned
        otp().setOtp(sandbox->lastOtp());
        finish(otp().stepFourConfirmOTP());
        QCOMPARE(SandboxFixture::bodyOf(sandbox->requestsTo("private/api/confirmOTP").first())["sessionToConfirmed"].toString(),
                 reply["data"]["sessionToConfirmed"].toString());
        QCOMPARE(navigation().routingHistory().last(), QString("/success_page"));
    }

    // A failed request: its toast, the confirmation stays, and "Xác nhận" works again.
    void failedOtpRequest_data()
    {
        QTest::addColumn<QJsonObject>("fault");   // empty: nothing listens on the service address
        QTest::addColumn<QStringList>("toasts");
        // Two kinds of failure with different texts: an HTTP error shows a fixed toast, while a
        // FAIL reply shows the message carried in the reply itself.
        QTest::newRow("HTTP 500") << QJsonObject{{"path", kRegisterOtp}, {"status", 500}}
                                  << QStringList{"Đã có lỗi xảy ra, vui lòng thử lại"};
        QTest::newRow("FAIL reply") << QJsonObject{{"path", kRegisterOtp},
                                                   {"patch", QJsonObject{{"status", "FAIL"}, {"message", "Không gửi được OTP"}}}}
                                    << QStringList{"Không gửi được OTP"};
        // the client's time-out toast, and no second one from the endpoint
        QTest::newRow("time-out") << QJsonObject{{"path", kRegisterOtp}, {"delayMs", 3000}} << QStringList{kGeneral};
        QTest::newRow("refused connection") << QJsonObject() << QStringList{kGeneral};
    }
    void failedOtpRequest()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(QStringList, toasts);
        // The sandbox holds the reply for 3000 ms against a deadline of 800 ms, so the client
        // gives up first. It comes before openConfirmation() because it replaces the module and
        // with it the navigator.
        if (fault.contains("delayMs")) QVERIFY(restartWithShortDeadlines());
        openConfirmation();
        const QString sessionBefore = stepOne().sessionToConfirmed();
        {
            // One use only, so the retry below meets a healthy service. An empty fault must stay
            // empty, since that is what selects the refused connection; inserting "times" would
            // turn it into an ordinary fault.
            if (!fault.isEmpty()) fault.insert("times", 1);
            // The failure lasts as long as this object. The inner block ends it before the retry,
            // which needs the service address to answer again.
            InjectedFailure failure(*sandbox, context(), fault);
            finish(stepFour().registerOTPFinalStep());
        }
        QVERIFY(!stepFour().isRegisteringOtp());
        QCOMPARE(module->navigator.toastsShown(), toasts);
        // A failed request must not overwrite or clear the session held from before.
        QCOMPARE(stepOne().sessionToConfirmed(), sessionBefore);
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_four_point_two"}));
        // The second call succeeding also shows that the failure left no busy flag behind to block
        // a new request.
        finish(stepFour().registerOTPFinalStep());
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_four_point_two", "/otp_step_four"}));
    }

    // The wrong codes and resends of step one's OTP do not count against the final OTP: a new
    // code gets its own three wrong tries and three resends.
    void finalOtpGetsItsOwnTries()
    {
        // Starts from step one with the phone and ID number of the customer made in init(), so a
        // right code leads straight to step 4.2, where that customer had stopped.
        navigation().pushReplacementNamed("/step_one");
        stepOne().setPhoneNumber("0912345678");
        stepOne().setIdNumber("001090012345");
        finish(stepOne().onSubmit());
        for (int wrong = 0; wrong < 3; ++wrong) {
            otp().setOtp("000000");
            finish(otp().stepOneConfirmOTP());
        }
        // With three wrong codes and two resends spent, a shared count would make the first wrong
        // final code the fourth, and the second final resend the fourth.
        finish(stepOne().resendOtp());
        finish(stepOne().resendOtp());
        QCOMPARE(otp().wrongOtpCount(), 3);
        QCOMPARE(otp().resendOtpCount(), 2);
        // Read after the resends, so it is the newest code.
        otp().setOtp(sandbox->lastOtp());
        finish(otp().stepOneConfirmOTP());
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_one", "/step_four_point_two"}));

        openFinalConfirmation(context());
        finish(stepFour().registerOTPFinalStep());
        QCOMPARE(navigation().routingHistory().last(), QString("/otp_step_four"));
        // Both counts are back at zero as soon as the final OTP has been requested, before any
        // code is typed.
        QCOMPARE(otp().wrongOtpCount(), 0);
        QCOMPARE(otp().resendOtpCount(), 0);
        // Created after step one's tries, so it counts signals from the final OTP only.
        QSignalSpy exhausted(&otp(), &EKycOTPNotifier::finalAttemptsExhausted);
        for (int resend = 0; resend < 3; ++resend) finish(stepOne().resendOtpStepFour());
        QCOMPARE(navigation().routingHistory().last(), QString("/otp_step_four"));
        // Tries 1 to 3 leave the signal count at 0 and the fourth brings it to 1, so three wrong
        // codes are tolerated and the next one ends the attempts.
        for (int wrong = 1; wrong <= 4; ++wrong) {
            otp().setOtp("000000");
            finish(otp().stepFourConfirmOTP());
            QCOMPARE(exhausted.size(), wrong == 4 ? 1 : 0);
        }
    }

    void cancelClosesTheConfirmationBackToStepFourPointTwo()
    {
        HostRecorder host(context().channels());
        navigation().pushNamed("/step_four_point_two");
        // Taken before the confirmation opens, to prove later that cancelling uncovers the very
        // same page and does not push a new one.
        const QString stepFourPointTwo = RecordingNavigator::describe(module->navigator.top());
        openFinalConfirmation(context());
        // A temporary controller is enough: what cancel() changes is reached through the context,
        // and the checks below look there.
        FinalConfirmationController(context()).cancel();
        QCOMPARE(host.events(), QStringList({"REGISTER_eKYC_TNC_BACK {\"dataArray\": []}"}));
        QCOMPARE(module->navigator.overlayCount(), 0);
        QCOMPARE(RecordingNavigator::describe(module->navigator.top()), stepFourPointTwo);
        // the page never entered the history, so leaving it keeps step 4.2 there
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_four_point_two"}));
        QCOMPARE(sandbox->requests().size(), 0);
    }

    void documentLinks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("openable");
        QTest::newRow("payment account") << "accountTerms" << true;
        QTest::newRow("debit card") << "cardTerms" << true;
        QTest::newRow("electronic banking") << "digitalBankingTerms" << true;
        // Same document as the first row; only the missing handler differs, which gives a toast
        // instead of an opened address.
        QTest::newRow("no handler") << "accountTerms" << false;
    }
    void documentLinks()
    {
        QFETCH(QString, name);
        QFETCH(bool, openable);
        openConfirmation();
        module->urlOpener.openable = openable;
        FinalConfirmationController(context()).openDocument(name);
        const QUrl document(context().settings().document(name));
        // Without this, a document missing from the settings could pass unnoticed, as an empty
        // address would equal an empty address in the comparison below.
        QVERIFY(document.isValid() && !document.isEmpty());
        QCOMPARE(module->urlOpener.opened, openable ? QList<QUrl>{document} : QList<QUrl>{});
        QCOMPARE(toastMessages(module->navigator),
                 openable ? QStringList() : QStringList{FinalConfirmationController::documentNotFound});
    }

    // Unlike the three documents, the contract is a screen of the module: it enters the routing
    // history and the URL opener is never called.
    void contractLinkOpensTheContractRoute()
    {
        openConfirmation();
        FinalConfirmationController(context()).openContract();
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_four_point_two", "/ekyc_contract"}));
        QCOMPARE(module->urlOpener.opened.size(), 0);
    }

    // ---- the contract ----------------------------------------------------------------------------

    void contractFetchedForTheSessionWithoutPrintingItsAddress()
    {
        // Capturing starts before the controller exists, so output from its construction and from
        // the fetch is both searched.
        ConsoleCapture console;
        ContractPageController contract(context());
        finish(contract.fetch());
        // A finished fetch only means the HTML is here. The phase moves on to Shown when the web
        // view reports back through pageRendered(true).
        QCOMPARE(contract.phase(), ContractPageController::Phase::Rendering);
        QVERIFY(contract.isContractUrlLoaded());
        QVERIFY(contract.html().contains("GIẤY ĐĂNG KÝ KIÊM HỢP ĐỒNG"));
        // The ID number is the one given in init(), which shows that the contract belongs to this
        // session's customer.
        QVERIFY(contract.html().contains("001090012345"));
        // The token travels in the query string, so printing the full address would print the
        // session; the console checks below guard against that.
        QCOMPARE(sandbox->requestsTo("contract").first()["target"].toString(), "/contract?token=" + token);
        // the web view gets the base address only
        QCOMPARE(contract.baseUrl(), QUrl(ApiHelper(context()).getUrl()));
        QVERIFY(!console.mentions(token));
        QVERIFY(!console.mentions("contract?token"));
        contract.pageRendered(true);
        QCOMPARE(contract.phase(), ContractPageController::Phase::Shown);
    }

    // What fails is said on the page, without the address; "Thử lại" fetches again.
    void contractFailures_data()
    {
        QTest::addColumn<QJsonObject>("fault");   // empty: nothing listens on the service address
        QTest::addColumn<bool>("expiredSession");
        QTest::addColumn<QString>("message");
        // This row and the refused connection both have an empty fault; the expiredSession flag
        // tells them apart.
        QTest::newRow("session no longer valid") << QJsonObject() << true << ContractPageController::sessionEnded;
        QTest::newRow("HTTP 500") << QJsonObject{{"method", "GET"}, {"path", "contract"}, {"status", 500}} << false
                                  << ContractPageController::loadFailed;
        QTest::newRow("time-out") << QJsonObject{{"method", "GET"}, {"path", "contract"}, {"delayMs", 3000}} << false
                                  << ContractPageController::loadFailed;
        QTest::newRow("refused connection") << QJsonObject() << false << ContractPageController::loadFailed;
    }
    void contractFailures()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, expiredSession);
        QFETCH(QString, message);
        if (fault.contains("delayMs")) QVERIFY(restartWithShortDeadlines());
        ConsoleCapture console;
        ContractPageController contract(context());
        if (expiredSession) {
            // The service itself turns this token down, so no failure is injected. It gives
            // sessionEnded, where the other rows give loadFailed.
            context().session().setValue(QStringLiteral("no-longer-valid"));
            finish(contract.fetch());
        } else {
            if (!fault.isEmpty()) fault.insert("times", 1);
            InjectedFailure failure(*sandbox, context(), fault);
            finish(contract.fetch());
        }
        QCOMPARE(contract.phase(), ContractPageController::Phase::Failed);
        QCOMPARE(contract.failure(), message);
        QVERIFY(!contract.isContractUrlLoaded());
        QVERIFY(contract.html().isEmpty());
        QVERIFY(!console.mentions(token));
        // In the expired row this is the token sent, in the other rows the real one is; checking
        // both covers each case.
        QVERIFY(!console.mentions("no-longer-valid"));
        QVERIFY(!console.mentions("contract?token"));
        QCOMPARE(toastMessages(module->navigator), QStringList());
        // Needed for the expired row, where the token was replaced; for the others it sets the
        // same value again. The retry runs on the same controller, so it must also recover from
        // Failed.
        context().session().setValue(token);
        finish(contract.fetch());
        QCOMPARE(contract.phase(), ContractPageController::Phase::Rendering);
    }

    // Here the fetch succeeds and the drawing fails. The page shows the same message as for a
    // failed load.
    void contractThatCannotBeDrawnFails()
    {
        ContractPageController contract(context());
        finish(contract.fetch());
        contract.pageRendered(false);
        QCOMPARE(contract.phase(), ContractPageController::Phase::Failed);
        QCOMPARE(contract.failure(), ContractPageController::loadFailed);
    }

    // ---- the success -----------------------------------------------------------------------------

    void successEventValues_data()
    {
        QTest::addColumn<QString>("isEtb");
        QTest::addColumn<QString>("accountNumber");
        QTest::addColumn<QString>("customerType");
        QTest::addColumn<QString>("accountType");
        // Ten digits starting with 0 count as a phone number. The rows below break one condition
        // each: 1912345678 has ten digits but starts with 1, and 09123456789 starts with 0 but has
        // eleven, so both are "esodep".
        QTest::newRow("new customer, phone number") << "false" << "0000000000" << "yes" << "phonenumber";
        QTest::newRow("no number chosen") << "" << "" << "yes" << "esothuong";
        QTest::newRow("special number") << "false" << "888888" << "yes" << "esodep";
        QTest::newRow("ten digits not from 0") << "true" << "1912345678" << "no" << "esodep";
        // The flag is compared exactly: "true" gives "no", but "TRUE" counts as not set and gives
        // "yes".
        QTest::newRow("eleven digits from 0") << "TRUE" << "09123456789" << "yes" << "esodep";
    }
    void successEventValues()
    {
        QFETCH(QString, isEtb);
        QFETCH(QString, accountNumber);
        QFETCH(QString, customerType);
        QFETCH(QString, accountType);
        // The values are checked by position, because their order is also the order in the array
        // sent to the host.
        const QList<EventKeyValue> values = EKycStepFourNotifier::successEventValues(isEtb, accountNumber, "FT1A2B3");
        QCOMPARE(values.size(), 3);
        QCOMPARE(values[0].key, QString("cus_type"));
        QCOMPARE(values[0].value, customerType);
        QCOMPARE(values[1].key, QString("account_type"));
        QCOMPARE(values[1].value, accountType);
        QCOMPARE(values[2].key, QString("transactionid"));
        QCOMPARE(values[2].value, QString("FT1A2B3"));
    }

    void successEvents_data()
    {
        QTest::addColumn<QString>("daoNumber");
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("confirmed referrer") << "A123" << QJsonObject() << QStringList{"REGISTER_eKYC_SUCCESS_ALL"};
        // An empty referrer number adds a second event after the first; a filled one leaves only
        // the event for all customers.
        QTest::newRow("no referrer") << "" << QJsonObject()
                                     << QStringList{"REGISTER_eKYC_SUCCESS_ALL", "REGISTER_eKYC_SUCCESS"};
        // The event needs the lead for its customer type, so when the lead cannot be read no event
        // is sent at all, rather than one with a guessed value.
        QTest::newRow("lead HTTP 500") << "" << QJsonObject{{"path", "user-api/lead-auth/private/api/get-lead"}, {"status", 500}}
                                       << QStringList();
        QTest::newRow("lead FAIL") << "" << QJsonObject{{"path", "user-api/lead-auth/private/api/get-lead"},
                                                        {"patch", QJsonObject{{"status", "FAIL"}}}}
                                   << QStringList();
    }
    void successEvents()
    {
        QFETCH(QString, daoNumber);
        QFETCH(QJsonObject, fault);
        QFETCH(QStringList, names);
        // Makes the lead an existing customer, hence "cus_type" is "no" in the expected text. The
        // phone number passed below, ten digits from 0, gives "phonenumber".
        sandbox->setScenario({{"leadPatch", QJsonObject{{"isEtb", "true"}}}});
        HostRecorder host(context().channels());
        stepFour().setDaoNumber(daoNumber);
        if (!fault.isEmpty()) {
            fault.insert("times", 1);
            sandbox->addFault(fault);
        }
        finish(stepFour().logEventEkycSuccess("0912345678", "FT00001"));
        QStringList expected;
        for (const QString &name : names)
            expected << name + " {\"dataArray\": [{\"cus_type\": \"no\"},{\"account_type\": \"phonenumber\"},"
                               "{\"transactionid\": \"FT00001\"}]}";
        // Compares the whole list, so order and the absence of extra events are checked as well.
        QCOMPARE(host.events(), expected);
    }

    void summaryRows_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QStringList>("rows");   // "label=value/tone", "--" for a separator
        // The two fields every row starts from. The limit and the card line appear even with
        // nothing else, and the second separator stays although no address follows it.
        const QJsonObject bare{{"fullName", "NGUYỄN VĂN AN"}, {"accountNumber", "19001234567"}};
        QTest::newRow("nothing optional")
            << bare << QStringList{"Họ và tên=NGUYỄN VĂN AN/plain", "Số tài khoản=19001234567/plain", "--",
                                   "Hạn mức giao dịch=100.000.000 VND/Tháng/plain", "Thẻ đăng ký=Không đăng ký/plain", "--"};
        QJsonObject full = bare;
        // The fee gets " VND" appended and the "host" tone, and the holding time the "alert" tone;
        // the other rows stay plain.
        full.insert("fee", "1.100.000");
        full.insert("van", "VA8886868");
        full.insert("timeOfHolding", "22/12/2026");
        full.insert("zntUserName", "an.nguyen");
        full.insert("cardName", "Thẻ ghi nợ nội địa");
        full.insert("addressReceiveCard", "Số 1 Đường Ví Dụ");
        full.insert("addressBranch", "10 Phố Chi Nhánh");
        QTest::newRow("everything")
            << full << QStringList{"Họ và tên=NGUYỄN VĂN AN/plain", "Số tài khoản=19001234567/plain",
                                   "Phí mở tài khoản=1.100.000 VND/host", "Số tài khoản thu phí=VA8886868/plain",
                                   "Giao dịch cần thanh toán trước =22/12/2026/alert", "--",
                                   "Tên đăng nhập TavrinOMBRA=an.nguyen/plain", "Hạn mức giao dịch=100.000.000 VND/Tháng/plain",
                                   "Thẻ đăng ký=Thẻ ghi nợ nội địa/plain", "--", "Địa chỉ nhận thẻ=Số 1 Đường Ví Dụ/plain",
                                   "Chi nhánh giao dịch=10 Phố Chi Nhánh/plain"};
        QJsonObject sameBranch = bare;
        sameBranch.insert("cardName", "Thẻ ghi nợ nội địa");
        sameBranch.insert("addressReceiveCard", "10 Phố Chi Nhánh");
        // Differs from the card's address in letter case only. The comparison ignores case, so the
        // branch row is left out.
        sameBranch.insert("addressBranch", "10 PHỐ CHI NHÁNH");
        QTest::newRow("branch is the card's address")
            << sameBranch << QStringList{"Họ và tên=NGUYỄN VĂN AN/plain", "Số tài khoản=19001234567/plain", "--",
                                         "Hạn mức giao dịch=100.000.000 VND/Tháng/plain", "Thẻ đăng ký=Thẻ ghi nợ nội địa/plain",
                                         "--", "Địa chỉ nhận thẻ=10 Phố Chi Nhánh/plain"};
        QJsonObject addressWithoutCard = bare;
        // Without a card name there is nothing to deliver, so the address is dropped and the card
        // line still reads "Không đăng ký".
        addressWithoutCard.insert("addressReceiveCard", "Số 1 Đường Ví Dụ");
        QTest::newRow("card address without a card")
            << addressWithoutCard << QStringList{"Họ và tên=NGUYỄN VĂN AN/plain", "Số tài khoản=19001234567/plain", "--",
                                                 "Hạn mức giao dịch=100.000.000 VND/Tháng/plain",
                                                 "Thẻ đăng ký=Không đăng ký/plain", "--"};
    }
    void summaryRows()
    {
        QFETCH(QJsonObject, data);
        QFETCH(QStringList, rows);
        // The model reads the other JSON library's type, so the Qt object goes through text to
        // reach it.
        const auto model = FinishResponseModel::Data::fromJson(json::parse(QJsonDocument(data).toJson().toStdString()));
        QStringList shown;
        // Each row is flattened to one string, so that a mismatch in order, text or tone shows up
        // in a single list comparison.
        for (const QVariant &row : SuccessScreenController::summaryRows(model)) {
            const QVariantMap line = row.toMap();
            shown << (line["kind"] == "separator" ? QString("--")
                                                  : line["label"].toString() + "=" + line["value"].toString() + "/" +
                                                        line["tone"].toString());
        }
        QCOMPARE(shown, rows);
    }

    // "Hoàn thành" hands the host the final reply as the service sent it, on every press; a host
    // that fails the call leaves the screen as it was.
    void successHandsTheFinalReplyToTheHost()
    {
        // Done before the recorder is attached, which keeps the calls made while opening the
        // account out of the record.
        openTheAccount();
        HostRecorder host(context().channels());
        SuccessScreenController screen(context());
        QVERIFY(screen.hasReply());
        finish(screen.returnToHost());
        finish(screen.returnToHost());
        QList<QVariant> payloads;
        // The recorder holds calls on other channels too; only those on "success" carry the final
        // reply.
        for (const auto &call : host.calls)
            if (call.channel == "success") {
                QCOMPARE(call.method, QString("success"));
                payloads << call.argument;
            }
        QCOMPARE(payloads.size(), 2);
        QCOMPARE(payloads[0], payloads[1]);
        // The argument is a map whose "data" entry is the reply as JSON text. Inside that text
        // "data" is again a string holding JSON, so it is parsed a second time below, while the
        // service's own reply has a plain object there.
        const QJsonObject sent = parsed(payloads[0].toMap().value("data").toString());
        const QJsonObject reply = parsed(sandbox->requestsTo("private/api/confirmOTP").last()["reply"]["body"].toString());
        for (const char *key : {"status", "code", "message", "path", "requestId"}) QCOMPARE(sent[key], reply[key]);
        QCOMPARE(parsed(sent["data"].toString()), reply["data"].toObject());
        // Together with the field checks above, an equal number of keys shows that nothing was
        // added to the reply or lost from it.
        QCOMPARE(sent.keys().size(), reply.keys().size());
        QVERIFY(navigation().routingHistory().endsWith("/success_page"));

        // From here on the host answers each call with an error. The press must still finish, and
        // the success page must stay last in the history.
        context().channels().setHostHandler([](std::shared_ptr<HostCall> call) { call->fail("PLATFORM", "busy"); });
        finish(screen.returnToHost());
        QVERIFY(navigation().routingHistory().endsWith("/success_page"));
    }

    void successStartSendsTheEventsAndTheTutorialLinkOpens_data()
    {
        QTest::addColumn<bool>("openable");
        QTest::newRow("handler") << true;
        QTest::newRow("no handler") << false;
    }
    void successStartSendsTheEventsAndTheTutorialLinkOpens()
    {
        QFETCH(bool, openable);
        openTheAccount();
        HostRecorder host(context().channels());
        SuccessScreenController screen(context());
        screen.start();
        QVERIFY(screen.isBaseUrlLoaded());
        // The events go out only after the lead has been fetched, so they are awaited, whereas the
        // base address is ready as soon as start() returns.
        QTRY_COMPARE(host.events().size(), 2);   // no referrer: both success events
        // The space ends the event's name. The order matters as well: the event for all customers
        // comes first.
        QVERIFY(host.events()[0].startsWith("REGISTER_eKYC_SUCCESS_ALL "));
        // The transaction id comes from the final reply stored by the OTP notifier, which is why
        // the account has to be opened before start().
        QVERIFY(host.events()[0].contains(otp().finishResponseModel()->data.accountNumberTransactionId));
        module->urlOpener.openable = openable;
        screen.openSupportLink();
        // The word is joined directly to the service address, with no slash added in between.
        const QUrl tutorial(ApiHelper(context()).getUrl() + "tutorial");
        QCOMPARE(module->urlOpener.opened, openable ? QList<QUrl>{tutorial} : QList<QUrl>{});
        QCOMPARE(toastMessages(module->navigator), openable ? QStringList() : QStringList{SuccessScreenController::linkNotFound});
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included at
// the end, after the class is complete.
QTEST_MAIN(TestFinalSteps)
#include "test_final_steps.moc"
