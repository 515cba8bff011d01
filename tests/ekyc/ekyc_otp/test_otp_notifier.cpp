#include <QtTest>

#include "helpers/app_data.h"
#include "helpers/build_settings.h"
#include "helpers/clock.h"
#include "console_capture.h"
#include "ekyc_otp/ekyc_otp_notifier.h"
#include "step_one/ekyc_step_one_notifier.h"
#include "step_two/ekyc_step_two_notifier.h"
#include "flow_test_support.h"
#include "navigation/navigator_helper.h"
#include "platform/platform_info.h"
#include "recording_navigator.h"
#include "sandbox_fixture.h"
#include "context/state_container.h"
#include "helpers/toast_helper.h"
#include "helpers/wait_for.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

const QString kOtp = QStringLiteral("807263");
EKycStepOneNotifier &stepOne() { return StateContainer::shared().get<EKycStepOneNotifier>(); }
EKycOTPNotifier &otp() { return StateContainer::shared().get<EKycOTPNotifier>(); }

QStringList toastMessages(const RecordingNavigator &navigator)
{
    QStringList messages;
    for (const auto &entry : navigator.entries())
        if (entry.component.fileName() == QLatin1String("ToastSheet.qml"))
            messages << entry.properties.value("message").toString();
    return messages;
}

} // namespace

class TestOtpNotifier : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxFixture> sandbox;
    ManualClock clock;

    // Step one registered (the service has sent an OTP) and the OTP screen open.
    void registerAt(const QString &pid)
    {
        NavigatorHelper::pushReplacementNamed("/step_one");
        stepOne().setPhoneNumber("0912345678");
        stepOne().setIdNumber(pid);
        finish(stepOne().onSubmit());
        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/step_one", "/otp_step_one"}));
    }

private slots:
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxFixture>();
        QVERIFY2(sandbox->isRunning(), qPrintable(sandbox->error()));
    }
    void init()
    {
        resetModuleState();
        sandbox->reset();
        sandbox->setScenario(QJsonObject{{"otp", kOtp}});
        PlatformInfo::setCurrent(Platform::android);
        Clock::install(&clock);
        EKycOTPNotifier::setUrlOpener({});
    }
    void cleanup() { Clock::install(nullptr); }
    void cleanupTestCase() { sandbox.reset(); }

    void otpCompleteOnlyWithSixCharacters()
    {
        otp().setOtp("12345");
        QVERIFY(!otp().isOtpComplete());
        otp().setOtp("123456");
        QVERIFY(otp().isOtpComplete());
        RecordingNavigator navigator;
        otp().setOtp("12");
        finish(otp().stepOneConfirmOTP());
        QCOMPARE(toastMessages(navigator), QStringList({EKycOTPNotifier::otpLengthError}));
        QCOMPARE(sandbox->requests().size(), 0);
    }

    void rightCodeStoresTheTokenAndResumes()
    {
        RecordingNavigator navigator;
        HostRecorder host;
        ConsoleCapture console;
        registerAt("001090001234");
        otp().setOtp(sandbox->lastOtp());
        finish(otp().stepOneConfirmOTP());
        QVERIFY(!AppData::shared().getJWT().isEmpty());
        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/step_one", "/step_two"}));
        QCOMPARE(otp().otp(), QString());
        QVERIFY(!otp().isLoading());
        QVERIFY(host.events().contains("REGISTER_eKYC_OTP {\"dataArray\": []}"));
        QCOMPARE(StateContainer::shared().get<EKycStepTwoNotifier>().lastStep(), QString("1"));

        const QJsonArray sent = sandbox->requestsTo("public/api/confirmOTP");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().toObject().value("target").toString(), QString("//user-api/lead-auth/public/api/confirmOTP"));
        const QJsonObject body = SandboxFixture::bodyOf(sent.first());
        QCOMPARE(body.value("otp").toString(), kOtp);
        QCOMPARE(body.value("sessionToConfirmed").toString(), stepOne().sessionToConfirmed());
        QCOMPARE(body.keys().size(), 14);
        // neither the OTP nor the token reach the console
        QVERIFY(!console.mentions(kOtp));
        QVERIFY(!console.mentions(AppData::shared().getJWT()));
    }

    void existingCustomerTakesTheBanksPhone()
    {
        RecordingNavigator navigator;
        registerAt("001099000009");
        QCOMPARE(stepOne().leadCode(), QString("LEAD-09"));
        otp().setOtp(kOtp);
        finish(otp().stepOneConfirmOTP());
        QCOMPARE(stepOne().phoneNumber(), QString("0903000009"));
    }

    void fourthWrongCodeReturnsToStepOne()
    {
        RecordingNavigator navigator;
        registerAt("001090001234");
        for (int attempt = 1; attempt <= 3; ++attempt) {
            otp().setOtp("000000");
            finish(otp().stepOneConfirmOTP());
            QCOMPARE(otp().wrongOtpCount(), attempt);
            QVERIFY(!otp().isLoading());
        }
        QCOMPARE(NavigatorHelper::routingHistory().last(), QString("/otp_step_one"));
        finish(otp().stepOneConfirmOTP());
        QCOMPARE(otp().wrongOtpCount(), 0);
        QVERIFY(toastMessages(navigator).contains(ToastHelper::tooManyAttempts));
        QCOMPARE(NavigatorHelper::routingHistory().last(), QString("/otp_step_one"));   // until the toast closes
        clock.advance(2000);
        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/step_one"}));
        QCOMPARE(*navigator.top().name, QString("/step_one"));
        QCOMPARE(sandbox->requestsTo("public/api/confirmOTP").size(), 4);
    }

    void confirmationErrorsEndTheLoading_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::newRow("HTTP 500") << QJsonObject{{"path", "user-api/lead-auth/public/api/confirmOTP"}, {"status", 500}};
        QTest::newRow("not JSON") << QJsonObject{{"path", "user-api/lead-auth/public/api/confirmOTP"}, {"body", "oops"}};
        QTest::newRow("no token") << QJsonObject{{"path", "user-api/lead-auth/public/api/confirmOTP"},
                                                 {"patch", QJsonObject{{"data", QJsonObject{{"jwt", ""}}}}}};
    }
    void confirmationErrorsEndTheLoading()
    {
        QFETCH(QJsonObject, fault);
        RecordingNavigator navigator;
        registerAt("001090001234");
        sandbox->addFault(fault);
        otp().setOtp(kOtp);
        finish(otp().stepOneConfirmOTP());
        QVERIFY(!otp().isLoading());
        QCOMPARE(NavigatorHelper::routingHistory().last(), QString("/otp_step_one"));
        QCOMPARE(AppData::shared().getJWT(), QString());
        QCOMPARE(otp().wrongOtpCount(), 0);
    }

    void lead04And05Dialogs_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("canOpen");
        QTest::newRow("LEAD-04") << "LEAD-04" << true;
        QTest::newRow("LEAD-05, link opens") << "LEAD-05" << true;
        QTest::newRow("LEAD-05, no app for the link") << "LEAD-05" << false;
    }
    void lead04And05Dialogs()
    {
        QFETCH(QString, code);
        QFETCH(bool, canOpen);
        RecordingNavigator navigator;
        QList<QUrl> opened;
        EKycOTPNotifier::setUrlOpener([&](const QUrl &url) { opened << url; return canOpen; });
        registerAt("001090001234");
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
            QCOMPARE(paragraphs.at(1), "Trường hợp quên thông tin, Quý khách vui lòng liên hệ hotline " + BuildSettings::shared().hotline()
                                           + " hoặc ra chi nhánh gần nhất để được hỗ trợ.");
        } else {
            QCOMPARE(paragraphs, QStringList({"Quý khách vui lòng tải ứng dụng Tavrin OMBRA để tiếp tục mở tài khoản"}));
        }
        navigator.pop(0);   // "Đồng ý"
        QTRY_COMPARE(navigator.overlayCount(), code == "LEAD-05" && !canOpen ? 1 : 0);
        if (code == "LEAD-05") {
            QTRY_COMPARE(opened.size(), 1);
            QCOMPARE(opened, QList<QUrl>({QUrl(BuildSettings::shared().digitalBankingRegistrationUrl())}));
            if (!canOpen) QCOMPARE(toastMessages(navigator), QStringList({"Lỗi không tìm thấy Tavrin OMBRA"}));
        } else {
            QVERIFY(opened.isEmpty());
        }
        QCOMPARE(NavigatorHelper::routingHistory().last(), QString("/otp_step_one"));
        QVERIFY(AppData::shared().getJWT().isEmpty());
    }

    void resumeTable_data()
    {
        QTest::addColumn<QString>("lastStep");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("route");
        QTest::newRow("empty") << "" << "" << "/step_two";
        QTest::newRow("1") << "1" << "" << "/step_two";
        QTest::newRow("1-x") << "1-x" << "" << "/step_two";
        QTest::newRow("2") << "2" << "" << "/step_three";
        QTest::newRow("2-9") << "2-9" << "" << "/step_three";
        QTest::newRow("3-0") << "3-0" << "" << "/step_three";
        QTest::newRow("3-2") << "3-2" << "" << "/step_three";
        QTest::newRow("3-3") << "3-3" << "" << "/step_four_point_one";
        QTest::newRow("4-1") << "4-1" << "" << "/step_four_point_two";
        QTest::newRow("4-2") << "4-2" << "" << "/step_four_point_two";
        QTest::newRow("3 alone") << "3" << "" << "";
        QTest::newRow("4 alone") << "4" << "" << "";
        QTest::newRow("3-4") << "3-4" << "" << "";
        QTest::newRow("5") << "5" << "" << "";
        QTest::newRow("blank") << " " << "" << "";
        QTest::newRow("special wins") << "3-3" << "  special " << "/step_two";
        QTest::newRow("SPECIAL with 4") << "4" << "SPECIAL" << "/step_two";
    }
    void resumeTable()
    {
        QFETCH(QString, lastStep);
        QFETCH(QString, type);
        QFETCH(QString, route);
        RecordingNavigator navigator;
        NavigatorHelper::pushNamed("/step_one");
        NavigatorHelper::pushNamed("/otp_step_one");
        otp().navigateLastStep(lastStep, type);
        QCOMPARE(StateContainer::shared().get<EKycStepTwoNotifier>().lastStep(), lastStep);
        if (route.isEmpty()) {
            QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/step_one", "/otp_step_one"}));
            return;
        }
        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/step_one", route}));
        QCOMPARE(navigator.log.last().startsWith("replace "), true);
        if (!type.isEmpty()) QCOMPARE(navigator.top().arguments.toMap(), QVariantMap({{"lastStep", lastStep}}));
    }

    void resendsUseTheRegistrationUntilTheLimit()
    {
        RecordingNavigator navigator;
        registerAt("001090001234");
        const QString session = stepOne().sessionToConfirmed();
        for (int i = 1; i <= 3; ++i) {
            finish(stepOne().resendOtp());
            QCOMPARE(otp().resendOtpCount(), i);
        }
        const QJsonArray registrations = sandbox->requestsTo("public/api/register");
        QCOMPARE(registrations.size(), 4);
        QCOMPARE(SandboxFixture::bodyOf(registrations.last()), SandboxFixture::bodyOf(registrations.first()));
        QCOMPARE(stepOne().sessionToConfirmed(), session);   // the resend's data is not used
        finish(stepOne().resendOtp());
        QCOMPARE(sandbox->requestsTo("public/api/register").size(), 4);
        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/step_one"}));
        QCOMPARE(toastMessages(navigator), QStringList({ToastHelper::tooManyAttempts}));
    }

    void backClearsEverything()
    {
        RecordingNavigator navigator;
        registerAt("001090001234");
        otp().setOtp("000000");
        finish(otp().stepOneConfirmOTP());
        finish(stepOne().resendOtp());
        otp().setOtp("12");
        otp().goBack();
        QCOMPARE(otp().otp(), QString());
        QVERIFY(!otp().isOtpComplete());
        QCOMPARE(otp().wrongOtpCount(), 0);
        QCOMPARE(otp().resendOtpCount(), 0);
        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/step_one"}));
        QCOMPARE(*navigator.top().name, QString("/step_one"));
    }

    void finalOtpConfirmsAndResends()
    {
        RecordingNavigator navigator;
        HostRecorder host;
        const QJsonObject session = sandbox->session("0912345678", "001090001234", "4-2");
        AppData::shared().setValue(session.value("token").toString());
        NavigatorHelper::pushNamed("/otp_step_four");
        finish(stepOne().resendOtpStepFour());
        QVERIFY(!stepOne().sessionToConfirmed().isEmpty());
        QVERIFY(host.events().contains("REGISTER_eKYC_CONFIRM_OTP_RESEND {\"dataArray\": []}"));
        QCOMPARE(sandbox->requestsTo("private/api/registerOTP").first().toObject().value("bodySize").toInt(), 0);

        otp().setOtp(kOtp);
        finish(otp().stepFourConfirmOTP());
        QVERIFY(otp().finishResponseModel().has_value());
        QCOMPARE(otp().finishResponseModel()->status, QString("SUCCESS"));
        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/otp_step_four", "/success_page"}));
        QVERIFY(host.events().contains("REGISTER_eKYC_CONFIRM_OTP {\"dataArray\": []}"));
    }

    void fourthWrongFinalCodeLeavesAfterAPause()
    {
        RecordingNavigator navigator;
        const QJsonObject session = sandbox->session("0912345678", "001090001234", "4-2");
        AppData::shared().setValue(session.value("token").toString());
        NavigatorHelper::pushNamed("/ekyc_contract");
        NavigatorHelper::pushNamed("/otp_step_four");
        finish(stepOne().resendOtpStepFour());
        ConsoleCapture console;
        for (int attempt = 1; attempt <= 4; ++attempt) {
            otp().setOtp("000000");
            finish(otp().stepFourConfirmOTP());
            QVERIFY(!otp().isLoading());
        }
        QCOMPARE(otp().wrongOtpCount(), 0);
        QVERIFY(console.containsLine("WRONG OTP COUNT: 4"));
        QVERIFY(console.containsLine("EKYC WRONG OTP OVER 3 TIMES"));
        clock.advance(1999);
        QCOMPARE(NavigatorHelper::routingHistory().last(), QString("/otp_step_four"));
        clock.advance(1);
        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/ekyc_contract"}));
        QVERIFY(toastMessages(navigator).contains(ToastHelper::tooManyAttempts));
    }
};

QTEST_MAIN(TestOtpNotifier)
#include "test_otp_notifier.moc"
