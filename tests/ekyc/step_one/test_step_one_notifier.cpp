/*
 * Takes step one's state holder through form checks, registration, the phone change, resuming,
 * failures and closing. One sandbox process serves the whole program, while init() resets it and
 * builds a new module before each test function or data row. A typical test fills the form,
 * submits, and then compares three sides: the holder's state, the navigator's routes and toasts,
 * and the requests the sandbox recorded.
 */
#include <QtTest>

#include "console_capture.h"
#include "flow_test_support.h"
#include "helpers/app_data.h"
#include "platform/view_closer.h"

using namespace ekyc;
using namespace ekyc::test;

// Step one's state holder against the sandbox over TLS, on a fresh module context per test.
class TestStepOneNotifier : public FlowTest {
    Q_OBJECT

    void fill(const QString &phone, const QString &pid)
    {
        // Enters the phone as growing prefixes, the way typing would: "0", "09", "091" and so on.
        // On a second fill the first prefix replaces the number left from before.
        for (int i = 1; i <= phone.size(); ++i) stepOne().setPhoneNumber(phone.left(i));
        stepOne().setIdNumber(pid);
    }
    // Returns only when onSubmit has ended, so the checks after it can read the results without
    // polling.
    void submit() { finish(stepOne().onSubmit()); }

private slots:
    // The deadlines are laid down before the first init(), so the modules of all tests get them.
    void initTestCase()
    {
        QVERIFY(startSandbox());
        // a short exchange deadline, so that a reply that never comes is a time-out within the test
        QVERIFY(shortenDeadlines(3000, 60000));
    }
    void init()
    {
        // Also drops a fault left by the row before, which would otherwise spoil this one.
        sandbox->reset();
        newModule();
    }
    // The module goes first, while the sandbox it talks to is still running.
    void cleanup() { module.reset(); }
    void cleanupTestCase() { sandbox.reset(); }

    // Each row breaks one field and leaves the other valid, so the empty column also proves that
    // the good field gets no error.
    void formErrorsBlockTheCall_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<QString>("phoneError");
        QTest::addColumn<QString>("idError");
        const QString phoneError = EKycStepOneNotifier::phoneFormatError;
        const QString idError = EKycStepOneNotifier::idFormatError;
        QTest::newRow("first digit not 0") << "1912345678" << "123456789" << phoneError << "";
        QTest::newRow("second digit 0") << "0012345678" << "123456789" << phoneError << "";
        QTest::newRow("nine digits") << "091234567" << "123456789" << phoneError << "";
        // Ten characters long and starting with 09, so only the letter can be what fails.
        QTest::newRow("letters") << "09123a5678" << "123456789" << phoneError << "";
        // Ten digits lie between the two lengths other rows and tests get accepted, nine and
        // twelve.
        QTest::newRow("ten-digit ID") << "0912345678" << "1234567890" << "" << idError;
        QTest::newRow("empty ID") << "0912345678" << "" << "" << idError;
    }
    void formErrorsBlockTheCall()
    {
        QFETCH(QString, phone);
        QFETCH(QString, pid);
        QFETCH(QString, phoneError);
        QFETCH(QString, idError);
        RecordingNavigator &navigator = module->navigator;
        fill(phone, pid);
        submit();
        QCOMPARE(stepOne().phoneNumberError(), phoneError);
        QCOMPARE(stepOne().idNumberError(), idError);
        QVERIFY(!stepOne().isLoading());
        // Nothing has reached the sandbox since init() reset it, so the form was stopped before
        // the network.
        QCOMPARE(sandbox->requests().size(), 0);
        QCOMPARE(navigator.depth(), 1);
    }

    void phoneEntryRules()
    {
        stepOne().setPhoneNumber("0912345678");
        stepOne().setPhoneNumber("09123456789");   // an eleventh digit is ignored
        QCOMPARE(stepOne().phoneNumber(), QString("0912345678"));
        stepOne().setPhoneNumber("091");
        // Puts an error on the short number so that the full number set next has something to
        // clear.
        stepOne().validatePhoneNumber();
        QCOMPARE(stepOne().phoneNumberError(), EKycStepOneNotifier::phoneFormatError);
        stepOne().setPhoneNumber("0912345678");   // ten digits clear the error
        QCOMPARE(stepOne().phoneNumberError(), QString());
        stepOne().validatePhoneNumber();
        QCOMPARE(stepOne().phoneNumberError(), QString());
    }

    void registrationOpensTheOtpScreen()
    {
        RecordingNavigator &navigator = module->navigator;
        // Has to be in place before submit() to catch the event. As a local it is gone before
        // cleanup() destroys the module whose channels it refers to.
        HostRecorder host(context().channels());
        stepOne().setPartnerCode("PARTNER7");
        fill("0912345678", "001090001234");
        submit();
        QVERIFY(!stepOne().isLoading());
        QCOMPARE(stepOne().leadCode(), QString("LEAD-01"));
        QVERIFY(!stepOne().sessionToConfirmed().isEmpty());
        QCOMPARE(stepOne().phoneT24(), QString("0912345678"));
        QCOMPARE(navigation().routingHistory(), QStringList({"/otp_step_one"}));
        QCOMPARE(navigator.top().component.fileName(), QString("EKycOtp.qml"));
        // Compares the whole list, so a second event or a changed payload fails too.
        QCOMPARE(host.events(), QStringList({"REGISTER_eKYC_ACCOUNT_INPUT {\"dataArray\": []}"}));

        const QJsonArray sent = sandbox->requestsTo("public/api/register");
        // A failed comparison leaves the test here, so first() below is never called on an empty
        // array.
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = SandboxFixture::bodyOf(sent.first());
        QCOMPARE(body.value("phone").toString(), QString("0912345678"));
        QCOMPARE(body.value("pid").toString(), QString("001090001234"));
        QCOMPARE(body.value("partnerCode").toString(), QString("PARTNER7"));
        QCOMPARE(body.value("channel").toString(), QString("MOBILE_TKA/android"));
    }

    void existingCustomerIsLead09()
    {
        // The phone is the one that gives LEAD-01 in the registration test; the ID alone makes the
        // difference, and the customer still goes to the OTP screen.
        fill("0912345678", "001099000009");
        submit();
        QCOMPARE(stepOne().leadCode(), QString("LEAD-09"));
        QCOMPARE(navigation().routingHistory(), QStringList({"/otp_step_one"}));
    }

    // The button is an index into the dialog's button list, and the second column is the number of
    // update-phone requests it should cause: button 0 sends one, button 1 none.
    void lead02OffersThePhoneChange_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("phoneChanges");
        QTest::newRow("Sử dụng SĐT mới") << 0 << 1;
        QTest::newRow("Tiếp tục sử dụng SĐT cũ") << 1 << 0;
    }
    void lead02OffersThePhoneChange()
    {
        QFETCH(int, button);
        QFETCH(int, phoneChanges);
        RecordingNavigator &navigator = module->navigator;
        // A first registration leaves the holder with an earlier result, so the second submission
        // also shows that old state does not get in the way.
        fill("0912345678", "001090001234");
        submit();
        navigation().pop();   // back from the OTP screen to step one
        // Must come before the session is made, or it would wipe that lead. It also empties the
        // request list, so the counts below cover only the second submission.
        sandbox->reset();
        sandbox->session("0987654321", "001090001234", "");   // the ID is known with another phone
        fill("0912345678", "001090001234");
        submit();
        QVERIFY(!stepOne().isLoading());
        QCOMPARE(navigator.top().component.fileName(), QString("AlertDialog.qml"));
        QCOMPARE(navigator.top().properties.value("title").toString(), QString("Thông báo"));
        QCOMPARE(navigator.top().properties.value("paragraphs").toStringList(),
                 QStringList({"Quý khách đã có bản ghi trước đó với số điện thoại 0987654321, quý khách có chắc muốn thay đổi số điện thoại không?"}));
        QCOMPARE(navigator.top().properties.value("buttons").toStringList(),
                 QStringList({"Sử dụng SĐT mới", "Tiếp tục sử dụng SĐT cũ"}));

        // Closes the dialog with the button's index as its result, as a tap would.
        navigator.pop(button);
        if (phoneChanges) {
            // The request follows from the dialog's result and there is no task to await here, so
            // the test polls.
            QTRY_COMPARE(sandbox->requestsTo("public/api/update-phone").size(), 1);
            // the history is empty until the reply arrives: compare it whole, never read last() of it
            QTRY_COMPARE(navigation().routingHistory(), QStringList({"/otp_step_one"}));
            const QJsonObject changed = SandboxFixture::bodyOf(sandbox->requestsTo("public/api/update-phone").first());
            const QJsonObject first = SandboxFixture::bodyOf(sandbox->requestsTo("public/api/register").first());
            QCOMPARE(changed, first);   // the same body on the phone-change path
        } else {
            // A polling check for zero would pass at once. The fixed wait gives an unwanted
            // request time to show up before it is counted.
            QTest::qWait(300);
            QCOMPARE(sandbox->requestsTo("public/api/update-phone").size(), 0);
            // The dialog is gone and step one is the only page left.
            QCOMPARE(navigator.overlayCount(), 0);
            QCOMPARE(navigator.depth(), 1);
        }
        QTRY_VERIFY(!stepOne().isLoading());
    }

    void resumedCustomerGoesToStepTwo_data()
    {
        QTest::addColumn<QString>("lastStep");
        QTest::newRow("recorded step 2") << "2";
        QTest::newRow("recorded step 3-1") << "3-1";
    }
    void resumedCustomerGoesToStepTwo()
    {
        QFETCH(QString, lastStep);
        QJsonObject codes{{"register", "LEAD-03"}};
        // Makes the sandbox answer the registration with LEAD-03 and the row's last step.
        sandbox->setScenario(QJsonObject{{"codes", codes}, {"lastStep", lastStep}});
        fill("0912345678", "001090001234");
        submit();
        // The token is there straight after registration, with no OTP entered.
        QVERIFY(!context().session().getJWT().isEmpty());
        QCOMPARE(stepTwo().lastStep(), lastStep);
        // As the only entry, it shows that the OTP screen was skipped and not merely passed
        // through.
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_two"}));
    }

    // Each failure tells the customer: the client's toast for an HTTP error or a time-out, the
    // screen's own toasts, or, where the client shows nothing (refused connection, a reply that
    // cannot be read), the general text once.
    void failuresEndTheLoadingAndStay_data()
    {
        QTest::addColumn<QJsonObject>("fault");   // empty: nothing listens on the service address
        QTest::addColumn<QStringList>("toasts");
        const QString reg = "user-api/lead-auth/public/api/register";
        // Differs from the HTTP 500 text below, so the rows tell the two messages apart.
        const QString general = "Đã có lỗi xảy ra vui lòng thử lại sau";
        // The same message is expected twice because the list holds the toasts shown over time,
        // not those on screen together.
        QTest::newRow("FAIL reply") << QJsonObject{{"path", reg}, {"patch", QJsonObject{{"status", "FAIL"}, {"message", "Hệ thống bận"}}}}
                                    << QStringList{"Hệ thống bận", "Hệ thống bận"};
        // The one failure here that ends without a toast. The empty jwt also keeps the session's
        // token empty, as the shared check demands.
        QTest::newRow("SUCCESS, unknown code, no token")
            << QJsonObject{{"path", reg}, {"patch", QJsonObject{{"code", "LEAD-77"}, {"data", QJsonObject{{"jwt", ""}}}}}}
            << QStringList();
        QTest::newRow("HTTP 500") << QJsonObject{{"path", reg}, {"status", 500}}
                                  << QStringList{"Đã có lỗi xảy ra, vui lòng thử lại"};
        QTest::newRow("not JSON") << QJsonObject{{"path", reg}, {"body", "<html>"}} << QStringList{general};
        // The reply is held for 6000 ms against the 3000 ms exchange deadline from initTestCase(),
        // so the module gives up about halfway. A deadline above the delay would let the reply in,
        // and the row would no longer test a time-out.
        QTest::newRow("time-out") << QJsonObject{{"path", reg}, {"delayMs", 6000}} << QStringList{general};
        QTest::newRow("no data") << QJsonObject{{"path", reg}, {"patch", QJsonObject{{"data", QJsonValue::Null}}}}
                                 << QStringList{general};
        QTest::newRow("wrongly typed code") << QJsonObject{{"path", reg}, {"patch", QJsonObject{{"code", 5}}}} << QStringList{general};
        // An empty fault makes InjectedFailure swap the service address instead of calling the
        // sandbox.
        QTest::newRow("refused connection") << QJsonObject() << QStringList{general};
    }
    void failuresEndTheLoadingAndStay()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(QStringList, toasts);
        RecordingNavigator &navigator = module->navigator;
        // Needs the module built by init(), whose settings it may change, and must live through
        // submit(). It ends with this function, before cleanup() destroys that module.
        InjectedFailure failure(*sandbox, context(), fault);
        fill("0912345678", "001090001234");
        submit();
        QVERIFY(!stepOne().isLoading());
        QVERIFY(navigation().routingHistory().isEmpty());
        QCOMPARE(context().session().getJWT(), QString());
        QCOMPARE(navigator.toastsShown(), toasts);
        QVERIFY(toastMessages(navigator).size() <= 1);   // one at a time on screen
        // Toasts are entries on the navigator too, so only those of the page kind are counted.
        const auto pages = std::count_if(navigator.entries().begin(), navigator.entries().end(),
                                         [](const Route &entry) { return entry.kind == Route::Kind::page; });
        QCOMPARE(pages, 1);   // still on the first page: no navigation
    }

    // The view closes directly on android; on iOS it closes only when the host answers with the
    // text "true". The answer is unused in the android row, where the host is not asked, and in
    // the last row, where failClose takes precedence.
    void backActionClosesTheView_data()
    {
        QTest::addColumn<bool>("iOS");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("failClose");
        QTest::addColumn<int>("closed");
        QTest::addColumn<int>("hostCalls");
        QTest::newRow("android closes directly") << false << QVariant() << false << 1 << 0;
        QTest::newRow("iOS, host answers true") << true << QVariant("true") << false << 1 << 1;
        QTest::newRow("iOS, host answers false") << true << QVariant("false") << false << 0 << 1;
        QTest::newRow("iOS, host fails") << true << QVariant() << true << 0 << 1;
    }
    void backActionClosesTheView()
    {
        QFETCH(bool, iOS);
        QFETCH(QVariant, answer);
        QFETCH(bool, failClose);
        QFETCH(int, closed);
        QFETCH(int, hostCalls);
        // Set before backAction() runs, since the platform decides whether the host is asked at
        // all.
        context().platform().setCurrent(iOS ? Platform::iOS : Platform::android);
        RecordingNavigator &navigator = module->navigator;
        RecordingViewCloser &closer = module->viewCloser;
        HostRecorder host(context().channels());
        host.closeAnswer = answer;
        host.failClose = failClose;
        // Gives the history a known first entry, so that the check below can show "/" being added
        // after it.
        navigation().pushReplacementNamed("/step_one");
        finish(stepOne().backAction());
        QCOMPARE(closer.closed, closed);
        int closeCalls = 0;
        // Calls on other channels are passed over, so only close requests count towards the row's
        // number.
        for (const auto &call : host.calls)
            if (call.channel == "close") {
                ++closeCalls;
                QCOMPARE(call.method, QString("close"));
                QCOMPARE(call.argument.toMap(), QVariantMap({{"data", "EKyc Closing"}}));
            }
        QCOMPARE(closeCalls, hostCalls);
        // Holds for all four rows: the flow returns to the splash screen even when the host
        // refuses or fails to close.
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_one", "/"}));
        QCOMPARE(navigator.top().component.fileName(), QString("SplashScreen.qml"));
        // Expected to reopen the view once in every row, including those where it was never
        // closed.
        stepOne().onScreenShown();   // the host starts the module again
        QCOMPARE(closer.reopened, 1);
    }

    void secretsStayOffTheConsole()
    {
        // Starts capturing before the registration, so that output written during the call is
        // included.
        ConsoleCapture console;
        // LEAD-03 brings a token with the registration itself, which saves this test the OTP step.
        sandbox->setScenario(QJsonObject{{"codes", QJsonObject{{"register", "LEAD-03"}}}});
        fill("0912345678", "001090001234");
        submit();
        const QString token = context().session().getJWT();
        // Without a token the last check would have nothing to look for and would prove nothing.
        QVERIFY(!token.isEmpty());
        QVERIFY(!console.mentions(token));
    }
};

// Supplies main() with the application object that the event loops here depend on. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStepOneNotifier)
#include "test_step_one_notifier.moc"
