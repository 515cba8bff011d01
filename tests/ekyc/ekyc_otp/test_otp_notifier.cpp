/*
 * Takes the OTP state holder through confirming, resending, resuming at the last step and leaving,
 * and judges it by requests, toasts, page history, host events and session token. Step one begins
 * with a registration and has no token until the code is confirmed; step four begins with a
 * session token put in place by the test. Both share one holder, with its typed code, loading flag
 * and counters of wrong codes and resends. Requests go to a sandbox shared by the whole class,
 * while pauses and toasts move only when a test advances the manual clock.
 */
#include <QtTest>

#include "console_capture.h"
#include "ekyc_otp/otp_countdown_controller.h"
#include "flow_test_support.h"
#include "helpers/app_data.h"
#include "helpers/build_settings.h"
#include "helpers/toast_helper.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

// The code init() gives the sandbox to send, so a test can type the right one without looking it
// up; "000000" serves as the wrong one.
const QString kOtp = QStringLiteral("807263");
const QString kGeneral = QStringLiteral("Đã có lỗi xảy ra vui lòng thử lại sau");

// A navigator on which the named screen fails to open.
class NavigatorFailingOn : public RecordingNavigator {
public:
    explicit NavigatorFailingOn(QString route) : m_route(std::move(route)) {}
protected:
    void entryAdded(const Route &route, bool replacedTop) override
    {
        // The base class's handling runs first, so the exception comes after it rather than in its
        // place.
        RecordingNavigator::entryAdded(route, replacedTop);
        // An entry without a name compares unequal to the route and opens as usual.
        if (route.name == m_route) throw std::runtime_error("the screen could not be built");
    }
private:
    QString m_route;
};

} // namespace

// The OTP screen's state holder against the sandbox over TLS, on a fresh module context (with a
// manual clock) per test.
class TestOtpNotifier : public FlowTest {
    Q_OBJECT

    // Step one registered (the service has sent an OTP) and the OTP screen open.
    void registerAt(const QString &pid)
    {
        navigation().pushReplacementNamed("/step_one");
        stepOne().setPhoneNumber("0912345678");
        // The ID number selects the customer the sandbox answers for: 001099000009, for example,
        // comes back as LEAD-09.
        stepOne().setIdNumber(pid);
        finish(stepOne().onSubmit());
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_one", "/otp_step_one"}));
    }

private slots:
    // Qt Test runs none of the test functions after a failure here, so they can rely on a started
    // sandbox.
    void initTestCase() { QVERIFY(startSandbox()); }
    void init()
    {
        // The sandbox outlives the single test, so it is reset first: the exact request counts
        // below depend on starting from none. The scenario follows the reset so that it stays in
        // force.
        sandbox->reset();
        sandbox->setScenario(QJsonObject{{"otp", kOtp}});
        newModule();
    }
    // Dropping the module after each test keeps counters, the typed code and running timers from
    // reaching the next one.
    void cleanup() { module.reset(); }
    void cleanupTestCase() { sandbox.reset(); }

    void otpCompleteOnlyWithSixCharacters()
    {
        otp().setOtp("12345");
        QVERIFY(!otp().isOtpComplete());
        otp().setOtp("123456");
        QVERIFY(otp().isOtpComplete());
        RecordingNavigator &navigator = module->navigator;
        // A short code has to stop at the length check: the customer gets the length toast and the
        // sandbox sees no request, this test having made no registration either.
        otp().setOtp("12");
        finish(otp().stepOneConfirmOTP());
        QCOMPARE(toastMessages(navigator), QStringList({EKycOTPNotifier::otpLengthError}));
        QCOMPARE(sandbox->requests().size(), 0);
    }

    void rightCodeStoresTheTokenAndResumes()
    {
        // Both recorders start before registerAt(), so the host events and the console are watched
        // during registration as well as confirmation.
        HostRecorder host(context().channels());
        ConsoleCapture console;
        registerAt("001090001234");
        otp().setOtp(sandbox->lastOtp());
        finish(otp().stepOneConfirmOTP());
        QVERIFY(!context().session().getJWT().isEmpty());
        // Step two takes the place of the OTP page instead of lying over it, so going back leads
        // to step one and not to a spent code.
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_one", "/step_two"}));
        QCOMPARE(otp().otp(), QString());
        QVERIFY(!otp().isLoading());
        QVERIFY(host.events().contains("REGISTER_eKYC_OTP {\"dataArray\": []}"));
        // The last step "1" is one that resumeTable also maps to /step_two.
        QCOMPARE(stepTwo().lastStep(), QString("1"));

        const QJsonArray sent = sandbox->requestsTo("public/api/confirmOTP");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().toObject().value("target").toString(), QString("//user-api/lead-auth/public/api/confirmOTP"));
        const QJsonObject body = SandboxFixture::bodyOf(sent.first());
        QCOMPARE(body.value("otp").toString(), kOtp);
        // The confirmation has to carry the session the registration returned, as that ties the
        // code to the request it was sent for.
        QCOMPARE(body.value("sessionToConfirmed").toString(), stepOne().sessionToConfirmed());
        // Pins the number of fields, so one added to or dropped from the body fails here even if
        // the two checked above are right.
        QCOMPARE(body.keys().size(), 14);
        // neither the OTP nor the token reach the console
        QVERIFY(!console.mentions(kOtp));
        QVERIFY(!console.mentions(context().session().getJWT()));
    }

    void existingCustomerTakesTheBanksPhone()
    {
        registerAt("001099000009");
        QCOMPARE(stepOne().leadCode(), QString("LEAD-09"));
        otp().setOtp(kOtp);
        finish(otp().stepOneConfirmOTP());
        // Registered with 0912345678; after the confirmation the number of the existing customer
        // has replaced it.
        QCOMPARE(stepOne().phoneNumber(), QString("0903000009"));
    }

    void fourthWrongCodeReturnsToStepOne()
    {
        RecordingNavigator &navigator = module->navigator;
        registerAt("001090001234");
        // The first three wrong codes only raise the counter to 1, 2 and 3 and leave the page
        // open.
        for (int attempt = 1; attempt <= 3; ++attempt) {
            otp().setOtp("000000");
            finish(otp().stepOneConfirmOTP());
            QCOMPARE(otp().wrongOtpCount(), attempt);
            QVERIFY(!otp().isLoading());
        }
        QCOMPARE(navigation().routingHistory().last(), QString("/otp_step_one"));
        // The code is not set again: a wrong answer leaves "000000" in place. Had it been cleared,
        // this call would end at the length check and the sandbox would count 3 confirmations
        // instead of 4.
        finish(otp().stepOneConfirmOTP());
        // The counter returns to 0 at once, while leaving the page waits for the clock.
        QCOMPARE(otp().wrongOtpCount(), 0);
        QVERIFY(toastMessages(navigator).contains(ToastHelper::tooManyAttempts));
        QCOMPARE(navigation().routingHistory().last(), QString("/otp_step_one"));   // until the toast closes
        // The clock has stood still until now, so it is these 2000 ms that bring step one back.
        module->clock.advance(2000);
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_one"}));
        QCOMPARE(*navigator.top().name, QString("/step_one"));
        QCOMPARE(sandbox->requestsTo("public/api/confirmOTP").size(), 4);
    }

    // In both modes a failed confirmation ends the loading, keeps the screen and tells the customer
    // once: the client's toast for an HTTP error or a time-out, the general text where the client
    // shows nothing, or the screen's own.
    void confirmationErrorsEndTheLoading_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QJsonObject>("fault");   // empty: nothing listens on the service address
        QTest::addColumn<QStringList>("toasts");
        const QString one = "user-api/lead-auth/public/api/confirmOTP";
        const QString four = "user-api/lead-auth/private/api/confirmOTP";
        // The wording tells who informed the customer: this text belongs to an HTTP error,
        // kGeneral to a failure without a usable answer, and genericError to the screen itself.
        const QString post500 = "Đã có lỗi xảy ra, vui lòng thử lại";
        QTest::newRow("step one: HTTP 500") << "one" << QJsonObject{{"path", one}, {"status", 500}} << QStringList{post500};
        // 3000 ms is well over the 800 ms deadline set in the test, so the call times out instead
        // of succeeding late.
        QTest::newRow("step one: time-out") << "one" << QJsonObject{{"path", one}, {"delayMs", 3000}} << QStringList{kGeneral};
        QTest::newRow("step one: not JSON") << "one" << QJsonObject{{"path", one}, {"body", "oops"}} << QStringList{kGeneral};
        // The reply is valid JSON, but the token is a number where a string is expected.
        QTest::newRow("step one: wrongly typed data")
            << "one" << QJsonObject{{"path", one}, {"patch", QJsonObject{{"data", QJsonObject{{"jwt", 7}}}}}} << QStringList{kGeneral};
        QTest::newRow("step one: refused connection") << "one" << QJsonObject() << QStringList{kGeneral};
        // A well-formed reply with an empty token still counts as a failure: without a token there
        // is no session to go on with.
        QTest::newRow("step one: no token") << "one" << QJsonObject{{"path", one}, {"patch", QJsonObject{{"data", QJsonObject{{"jwt", ""}}}}}}
                                            << QStringList{EKycOTPNotifier::genericError};
        QTest::newRow("step four: HTTP 500") << "four" << QJsonObject{{"path", four}, {"status", 500}} << QStringList{post500};
        QTest::newRow("step four: time-out") << "four" << QJsonObject{{"path", four}, {"delayMs", 3000}} << QStringList{kGeneral};
        QTest::newRow("step four: not JSON") << "four" << QJsonObject{{"path", four}, {"body", "<html>"}} << QStringList{kGeneral};
        QTest::newRow("step four: refused connection") << "four" << QJsonObject() << QStringList{kGeneral};
    }
    void confirmationErrorsEndTheLoading()
    {
        QFETCH(QString, mode);
        QFETCH(QJsonObject, fault);
        QFETCH(QStringList, toasts);
        if (fault.contains("delayMs")) {
            // calls of this module time out after 0.8 s
            QVERIFY(shortenDeadlines(800, 800));
            // The deadlines must be shortened before the module is built, so the one made by
            // init() is replaced. Removing the setting right afterwards keeps it out of the
            // modules of later rows.
            newModule();
            extraSettings.removeLast();
        }
        // Taken only after the possible newModule(), which would leave an earlier reference
        // pointing into the destroyed module.
        RecordingNavigator &navigator = module->navigator;
        QString route = "/otp_step_one";
        if (mode == "one") {
            registerAt("001090001234");
        } else {
            route = "/otp_step_four";
            // Step four works on an existing session, so the test stores the token of a sandbox
            // session that stands at step "4-2" before asking for the code.
            context().session().setValue(sandbox->session("0912345678", "001090001234", "4-2").value("token").toString());
            navigation().pushNamed(route);
            finish(stepOne().resendOtpStepFour());
        }
        // Step one has no token yet and step four has its session's; a failed confirmation must
        // leave either as it was.
        const QString token = context().session().getJWT();
        // Injected only now, so that the registration or resend above succeeds and the fault meets
        // the confirmation alone.
        InjectedFailure failure(*sandbox, context(), fault);
        otp().setOtp(kOtp);
        finish(mode == "one" ? otp().stepOneConfirmOTP() : otp().stepFourConfirmOTP());
        QVERIFY(!otp().isLoading());
        QCOMPARE(navigation().routingHistory().last(), route);
        QCOMPARE(context().session().getJWT(), token);
        // A failure of the service is not a wrong code and uses up none of the customer's
        // attempts.
        QCOMPARE(otp().wrongOtpCount(), 0);
        // Comparing the whole list also catches a second toast for the same failure.
        QCOMPARE(navigator.toastsShown(), toasts);
    }

    void resendFailuresToastOnce_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("step one") << "one";
        QTest::newRow("step four") << "four";
    }
    void resendFailuresToastOnce()
    {
        QFETCH(QString, mode);
        RecordingNavigator &navigator = module->navigator;
        if (mode == "one") registerAt("001090001234");
        else navigation().pushNamed("/otp_step_four");
        // Made after the setup, which still needs the service in the step-one row.
        UnreachableService unreachable(context());
        finish(mode == "one" ? stepOne().resendOtp() : stepOne().resendOtpStepFour());
        QCOMPARE(toastMessages(navigator), QStringList{kGeneral});
        // The resend counts towards the limit although it failed.
        QCOMPARE(otp().resendOtpCount(), 1);
    }

    // Anything failing after a right code is shown to the customer; here the resumed screen cannot open.
    void failureAfterARightCodeIsShown()
    {
        // Replaces the module from init() by one whose navigator throws for /step_two only, so
        // registration and the OTP page work and the error arises after the code was accepted.
        newModule(std::make_unique<NavigatorFailingOn>("/step_two"));
        RecordingNavigator &navigator = module->navigator;
        registerAt("001090001234");
        otp().setOtp(kOtp);
        finish(otp().stepOneConfirmOTP());
        // The exception must not escape the confirmation: loading ends and the customer gets a
        // toast.
        QVERIFY(!otp().isLoading());
        QCOMPARE(toastMessages(navigator), QStringList{EKycOTPNotifier::genericError});
    }

    void lead04And05Dialogs_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("canOpen");
        // LEAD-04 has no link to open, so canOpen makes no difference to what this row expects.
        QTest::newRow("LEAD-04") << "LEAD-04" << true;
        QTest::newRow("LEAD-05, link opens") << "LEAD-05" << true;
        QTest::newRow("LEAD-05, no app for the link") << "LEAD-05" << false;
    }
    void lead04And05Dialogs()
    {
        QFETCH(QString, code);
        QFETCH(bool, canOpen);
        RecordingNavigator &navigator = module->navigator;
        // A reference, so links opened later in the test show up in it.
        const QList<QUrl> &opened = module->urlOpener.opened;
        module->urlOpener.openable = canOpen;
        registerAt("001090001234");
        // Set after the registration, so the code under test is the answer to the confirmation.
        sandbox->setScenario(QJsonObject{{"codes", QJsonObject{{"confirmOtp", code}}}});
        otp().setOtp(kOtp);
        finish(otp().stepOneConfirmOTP());
        QVERIFY(!otp().isLoading());
        QCOMPARE(navigator.top().component.fileName(), QString("AlertDialog.qml"));
        QCOMPARE(navigator.top().properties.value("title").toString(), QString("Thông báo"));
        QCOMPARE(navigator.top().properties.value("buttons").toStringList(), QStringList({"Đồng ý"}));
        const QStringList paragraphs = navigator.top().properties.value("paragraphs").toStringList();
        if (code == "LEAD-04") {
            QCOMPARE(paragraphs.size(), 2);
            QCOMPARE(paragraphs.at(0), QString("Quý khách đã sở hữu tài khoản Tavrin OMBRA, vui lòng đăng nhập Tavrin OMBRA để thực hiện mở tài khoản mới."));
            QCOMPARE(paragraphs.at(1), "Trường hợp quên thông tin, Quý khách vui lòng liên hệ hotline " + context().settings().hotline()
                                           + " hoặc ra chi nhánh gần nhất để được hỗ trợ.");
        } else {
            QCOMPARE(paragraphs, QStringList({"Quý khách vui lòng tải ứng dụng Tavrin OMBRA để tiếp tục mở tài khoản"}));
        }
        // Closes the dialog with result 0, the index of its only button.
        navigator.pop(0);   // "Đồng ý"
        // What follows the dialog may need turns of the event loop, hence the polling. One overlay
        // remains only for LEAD-05 without an app: the error toast in place of the dialog.
        QTRY_COMPARE(navigator.overlayCount(), code == "LEAD-05" && !canOpen ? 1 : 0);
        if (code == "LEAD-05" && canOpen) {
            QTRY_COMPARE(opened.size(), 1);
            QCOMPARE(opened, QList<QUrl>({QUrl(context().settings().digitalBankingRegistrationUrl())}));
        } else if (code == "LEAD-05") {
            QTRY_COMPARE(toastMessages(navigator), QStringList({"Lỗi không tìm thấy Tavrin OMBRA"}));
            QVERIFY(opened.isEmpty());   // asked first whether it can be opened: it cannot
        } else {
            QVERIFY(opened.isEmpty());
        }
        QCOMPARE(navigation().routingHistory().last(), QString("/otp_step_one"));
        // Neither code lets the customer in: the OTP page stays and no token is stored.
        QVERIFY(context().session().getJWT().isEmpty());
    }

    void resumeTable_data()
    {
        QTest::addColumn<QString>("lastStep");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("route");
        QTest::newRow("empty") << "" << "" << "/step_two";
        QTest::newRow("1") << "1" << "" << "/step_two";
        // For 1 and 2 the leading digit decides, so an unknown suffix such as "1-x" or "2-9" still
        // finds its screen.
        QTest::newRow("1-x") << "1-x" << "" << "/step_two";
        QTest::newRow("2") << "2" << "" << "/step_three";
        QTest::newRow("2-9") << "2-9" << "" << "/step_three";
        QTest::newRow("3-0") << "3-0" << "" << "/step_three";
        QTest::newRow("3-2") << "3-2" << "" << "/step_three";
        QTest::newRow("3-3") << "3-3" << "" << "/step_four_point_one";
        QTest::newRow("4-1") << "4-1" << "" << "/step_four_point_two";
        QTest::newRow("4-2") << "4-2" << "" << "/step_four_point_two";
        // 3 and 4 need a known suffix: "3-2" and "3-3" lead to different steps, and "3", "4" or
        // "3-4" lead nowhere.
        QTest::newRow("3 alone") << "3" << "" << "";
        QTest::newRow("4 alone") << "4" << "" << "";
        QTest::newRow("3-4") << "3-4" << "" << "";
        QTest::newRow("5") << "5" << "" << "";
        // A blank is not treated as empty: "" resumes at step two, while " " has no screen.
        QTest::newRow("blank") << " " << "" << "";
        // The type is matched without regard to case or surrounding spaces and overrides the last
        // step: "3-3" alone would give /step_four_point_one, and "4" in the next row no screen at
        // all.
        QTest::newRow("special wins") << "3-3" << "  special " << "/step_two";
        QTest::newRow("SPECIAL with 4") << "4" << "SPECIAL" << "/step_two";
    }
    void resumeTable()
    {
        QFETCH(QString, lastStep);
        QFETCH(QString, type);
        QFETCH(QString, route);
        RecordingNavigator &navigator = module->navigator;
        navigation().pushNamed("/step_one");
        navigation().pushNamed("/otp_step_one");
        // Leaves a half-typed code and one used resend behind, so that the clearing checked below
        // has something to clear.
        otp().setOtp("12");
        QVERIFY(otp().increaseResendOtpCount());
        otp().navigateLastStep(lastStep, type);
        // Step two's holder receives the last step as given, even when no screen belongs to it.
        QCOMPARE(stepTwo().lastStep(), lastStep);
        if (route.isEmpty()) {
            // no screen for the step: not left on a spent OTP screen, but back on step one, told so
            QCOMPARE(navigation().routingHistory(), QStringList({"/step_one"}));
            QCOMPARE(toastMessages(navigator), QStringList{EKycOTPNotifier::genericError});
            QCOMPARE(otp().otp(), QString());
            QCOMPARE(otp().resendOtpCount(), 0);
            return;
        }
        QVERIFY(navigator.toastsShown().isEmpty());
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_one", route}));
        // The history alone would look the same after a pop and a push; the log shows that it was
        // one replacement.
        QCOMPARE(navigator.log.last().startsWith("replace "), true);
        // A special customer is sent to step two whatever the last step was, so the real one has
        // to travel along as an argument.
        if (!type.isEmpty()) QCOMPARE(navigator.top().arguments.toMap(), QVariantMap({{"lastStep", lastStep}}));
    }

    void resendsUseTheRegistrationUntilTheLimit()
    {
        RecordingNavigator &navigator = module->navigator;
        registerAt("001090001234");
        const QString session = stepOne().sessionToConfirmed();
        for (int i = 1; i <= 3; ++i) {
            finish(stepOne().resendOtp());
            QCOMPARE(otp().resendOtpCount(), i);
        }
        const QJsonArray registrations = sandbox->requestsTo("public/api/register");
        // One registration and three resends make 4 requests, and the last repeats the body of the
        // first.
        QCOMPARE(registrations.size(), 4);
        QCOMPARE(SandboxFixture::bodyOf(registrations.last()), SandboxFixture::bodyOf(registrations.first()));
        QCOMPARE(stepOne().sessionToConfirmed(), session);   // the resend's data is not used
        // The fourth resend is refused before anything is sent: the sandbox still counts 4, and
        // the customer is back on step one with the limit toast.
        finish(stepOne().resendOtp());
        QCOMPARE(sandbox->requestsTo("public/api/register").size(), 4);
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_one"}));
        QCOMPARE(toastMessages(navigator), QStringList({ToastHelper::tooManyAttempts}));
    }

    void backClearsEverything()
    {
        RecordingNavigator &navigator = module->navigator;
        registerAt("001090001234");
        // One wrong code, one resend and a half-typed code give each value that goBack() must
        // clear something to lose.
        otp().setOtp("000000");
        finish(otp().stepOneConfirmOTP());
        finish(stepOne().resendOtp());
        otp().setOtp("12");
        otp().goBack();
        QCOMPARE(otp().otp(), QString());
        QVERIFY(!otp().isOtpComplete());
        QCOMPARE(otp().wrongOtpCount(), 0);
        QCOMPARE(otp().resendOtpCount(), 0);
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_one"}));
        QCOMPARE(*navigator.top().name, QString("/step_one"));
    }

    void finalOtpConfirmsAndResends()
    {
        HostRecorder host(context().channels());
        const QJsonObject session = sandbox->session("0912345678", "001090001234", "4-2");
        context().session().setValue(session.value("token").toString());
        navigation().pushNamed("/otp_step_four");
        finish(stepOne().resendOtpStepFour());
        QVERIFY(!stepOne().sessionToConfirmed().isEmpty());
        QVERIFY(host.events().contains("REGISTER_eKYC_CONFIRM_OTP_RESEND {\"dataArray\": []}"));
        // This resend sends no body, unlike the one of step one, which repeats the registration.
        QCOMPARE(sandbox->requestsTo("private/api/registerOTP").first().toObject().value("bodySize").toInt(), 0);

        otp().setOtp(kOtp);
        finish(otp().stepFourConfirmOTP());
        // Checked first because the next line dereferences the optional.
        QVERIFY(otp().finishResponseModel().has_value());
        QCOMPARE(otp().finishResponseModel()->status, QString("SUCCESS"));
        // Unlike the resume after step one, the success page is pushed over the OTP page, which
        // stays in the history.
        QCOMPARE(navigation().routingHistory(), QStringList({"/otp_step_four", "/success_page"}));
        QVERIFY(host.events().contains("REGISTER_eKYC_CONFIRM_OTP {\"dataArray\": []}"));
    }

    // The pause before leaving after the fourth wrong final code belongs to the OTP screen: its
    // confirmation is closed during it, it ends with the screen, and it never pops another page.
    void fourthWrongFinalCodeLeavesAfterAPause_data()
    {
        QTest::addColumn<QString>("during");
        QTest::addColumn<QStringList>("history");   // after the pause
        QTest::addColumn<bool>("limitToast");
        QTest::newRow("nothing") << "nothing" << QStringList{"/ekyc_contract"} << true;
        QTest::newRow("Tiếp tục tapped") << "confirm" << QStringList{"/ekyc_contract"} << true;
        // Back already leads to the contract page, so this row checks that the end of the pause
        // neither pops once more nor shows the toast.
        QTest::newRow("back tapped") << "back" << QStringList{"/ekyc_contract"} << false;
        // The pause runs out under another page: nothing is popped, and the OTP page stays where
        // it was.
        QTest::newRow("a page opened over it") << "page" << QStringList{"/ekyc_contract", "/otp_step_four", "/step_one"} << false;
    }
    void fourthWrongFinalCodeLeavesAfterAPause()
    {
        QFETCH(QString, during);
        QFETCH(QStringList, history);
        QFETCH(bool, limitToast);
        RecordingNavigator &navigator = module->navigator;
        const QJsonObject session = sandbox->session("0912345678", "001090001234", "4-2");
        context().session().setValue(session.value("token").toString());
        navigation().pushNamed("/ekyc_contract");
        navigation().pushNamed("/otp_step_four");
        // Held by pointer so that the "back" row can destroy it in the middle of the pause, as a
        // closing screen would.
        auto screen = std::make_unique<OtpCountdownController>(context());   // the OTP screen's own state
        screen->setOtpType(EKycOTPNotifier::modeStepFour);
        finish(stepOne().resendOtpStepFour());
        ConsoleCapture console;
        for (int attempt = 1; attempt <= 4; ++attempt) {
            otp().setOtp("000000");
            finish(otp().stepFourConfirmOTP());
            QVERIFY(!otp().isLoading());
        }
        // The counter is already 0 during the pause, so it is isLeaving() and not the count that
        // tells the screen is closing.
        QCOMPARE(otp().wrongOtpCount(), 0);
        QVERIFY(console.containsLine("WRONG OTP COUNT: 4"));
        QVERIFY(console.containsLine("EKYC WRONG OTP OVER 3 TIMES"));
        QVERIFY(screen->isLeaving());
        // Remembered so that a tap during the pause can be shown to add no request.
        const auto confirmations = sandbox->requestsTo("private/api/confirmOTP").size();

        module->clock.advance(1300);   // the wrong-code toasts have had their time
        if (during == "confirm") {
            // A code of full length, so the length check cannot be what stops the confirmation.
            otp().setOtp("000000");
            screen->confirm();
            QCOMPARE(sandbox->requestsTo("private/api/confirmOTP").size(), confirmations);
            QVERIFY(!otp().isLoading());
        } else if (during == "back") {
            otp().goBack();
            screen.reset();   // the screen closes with it
        } else if (during == "page") {
            navigation().pushNamed("/step_one");
        }
        // 1300 + 699 = 1999 ms: one millisecond before the pause ends the page must still be
        // there. The next step completes the 2000.
        module->clock.advance(699);
        // The "back" row is left out because its OTP page has already gone.
        if (during != "back") QCOMPARE(navigation().routingHistory().last(), during == "page" ? QString("/step_one") : QString("/otp_step_four"));
        module->clock.advance(1);
        QCOMPARE(navigation().routingHistory(), history);
        // Counts the navigator's own entries as a second record beside the history; toasts and
        // dialogs are filtered out by kind.
        const auto pages = std::count_if(navigator.entries().begin(), navigator.entries().end(),
                                         [](const Route &entry) { return entry.kind == Route::Kind::page; });
        // Gives 1 + 3 = 4 pages for the "page" row and 1 + 1 = 2 for the others.
        QCOMPARE(pages, 1 + history.size());   // the navigator's first page, then one per history entry
        QCOMPARE(toastMessages(navigator).contains(ToastHelper::tooManyAttempts), limitToast);
        if (during == "page") QVERIFY(!screen->isLeaving());   // the covered screen can confirm again
    }
};

QTEST_MAIN(TestOtpNotifier)
#include "test_otp_notifier.moc"
