/*
 * Takes the typed code, sends it to the step-one or step-four service and turns the reply into
 * navigation, a dialog or a toast. Both confirmations take the same path: refuse while loading,
 * check the length, raise the loading flag, await the service, branch on its status and lower the
 * flag. The two modes share the code, the flag and the counters, so these are cleared between
 * confirmations through startNewOtp. QML follows it all through one changed signal.
 */
#include "ekyc_otp/ekyc_otp_notifier.h"

#include "apis/step_four_api.h"
#include "apis/step_one_api.h"
#include "context/module_context.h"
#include "context/qml_singleton.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "helpers/build_settings.h"
#include "helpers/console.h"
#include "helpers/event_helper.h"
#include "helpers/toast_helper.h"
#include "navigation/navigator_helper.h"
#include "platform/url_opener.h"

namespace ekyc {
namespace {

// The route a confirmed returning customer resumes at; empty when the code leads nowhere.
QString resumeRoute(const QString &lastStep)
{
    // "1" and "2" match by prefix, so "2-1" resumes at /step_three, while codes of steps three and
    // four must match exactly: "3-3" gives /step_four_point_one, but a bare "3" falls through to
    // the empty route.
    if (lastStep.isEmpty() || lastStep.startsWith(QLatin1Char('1'))) return QStringLiteral("/step_two");
    if (lastStep.startsWith(QLatin1Char('2'))) return QStringLiteral("/step_three");
    if (lastStep == QLatin1String("3-0") || lastStep == QLatin1String("3-1") || lastStep == QLatin1String("3-2"))
        return QStringLiteral("/step_three");
    if (lastStep == QLatin1String("3-3")) return QStringLiteral("/step_four_point_one");
    if (lastStep == QLatin1String("4-1") || lastStep == QLatin1String("4-2")) return QStringLiteral("/step_four_point_two");
    return {};
}

} // namespace

EKycOTPNotifier::EKycOTPNotifier(ModuleContext &context, HolderRef<StepOneSession> stepOne,
                                 HolderRef<LastStepHolder> stepTwo)
    : m_context(context), m_stepOne(std::move(stepOne)), m_stepTwo(std::move(stepTwo))
{
}

EKycOTPNotifier *EKycOTPNotifier::create(QQmlEngine *, QJSEngine *)
{
    return holderForQml<EKycOTPNotifier>();
}

void EKycOTPNotifier::setOtp(const QString &text)
{
    m_otp = text;
    // Only the length counts here: "12345" leaves the flag false, "123456" and "abcdef" both set
    // it.
    m_isOtpComplete = text.size() == 6;
    notify();
}

// Emits nothing itself, so callers follow it with notify(). The final reply is left alone and
// outlasts the reset.
void EKycOTPNotifier::clearData()
{
    m_wrongOtpCount = 0;
    m_resendOtpCount = 0;
    m_isLoading = false;
    m_otp.clear();
    m_isOtpComplete = false;
}

void EKycOTPNotifier::setIsLoading(bool flag)
{
    m_isLoading = flag;
    notify();
}

void EKycOTPNotifier::leaveOtpScreen()
{
    Navigator &navigator = m_context.navigator();
    // Stops at the first page, at an empty stack, or when a pop is refused; without that break a
    // refusing overlay would keep the loop running forever.
    while (!navigator.entries().empty() && navigator.entries().back().kind == Route::Kind::overlay)
        if (!navigator.pop()) break;
    m_context.navigation().pop();
}

void EKycOTPNotifier::goBack()
{
    clearData();
    notify();
    leaveOtpScreen();
}

void EKycOTPNotifier::confirm(const QString &mode)
{
    // Every mode other than modeStepFour, an empty one included, confirms step one. The coroutine
    // is not waited for: this returns at its first suspension.
    if (mode == modeStepFour) {
        console(QStringLiteral("Step four confirm OTP"));
        stepFourConfirmOTP();
    } else {
        stepOneConfirmOTP();
    }
}

bool EKycOTPNotifier::increaseResendOtpCount()
{
    // Counted before the comparison: with a limit of 3, resends one to three return true and the
    // fourth returns false. The count is kept, so later resends are refused too until clearData
    // runs.
    ++m_resendOtpCount;
    notify();
    if (m_resendOtpCount <= attemptLimit) return true;
    // The screen goes first, so that the toast opens over the screen below and stays up.
    leaveOtpScreen();
    m_context.toasts().showError(ToastHelper::tooManyAttempts);
    return false;
}

void EKycOTPNotifier::startNewOtp()
{
    clearData();
    notify();
}

void EKycOTPNotifier::increaseWrongOtpCount()
{
    ++m_wrongOtpCount;
    // Wrong codes one to three only raise the count; the fourth (4 > 3) sets it back to zero and
    // hands the toast a callback that returns to /step_one.
    if (m_wrongOtpCount > attemptLimit) {
        m_wrongOtpCount = 0;
        m_context.toasts().showErrorWithCallback([this] { m_context.navigation().popUntil(QStringLiteral("/step_one")); });
    }
    notify();
}

void EKycOTPNotifier::increaseWrongOtpCountStepFour()
{
    ++m_wrongOtpCount;
    console(QStringLiteral("WRONG OTP COUNT: ") + QString::number(m_wrongOtpCount));
    if (m_wrongOtpCount > attemptLimit) {
        // Zeroed before the signal, so whatever is connected to it already reads a cleared count.
        m_wrongOtpCount = 0;
        console(QStringLiteral("EKYC WRONG OTP OVER 3 TIMES"));
        // the screen's own controller waits the pause and leaves, so that the pause ends with the screen
        emit finalAttemptsExhausted();
    }
    notify();
}

QCoro::Task<void> EKycOTPNotifier::stepOneConfirmOTP()
{
    // The flag is raised before the first co_await, so a second tap while the service is answering
    // ends here and sends nothing.
    if (m_isLoading) co_return;
    if (m_otp.size() != 6) {
        m_context.toasts().showError(otpLengthError);
        co_return;
    }
    setIsLoading(true);
    try {
        StepOneSession &one = *m_stepOne;
        const AppConfig &config = m_context.config();
        const StepOneConfirmOTPResponseModel reply = co_await StepOneApi(m_context).stepOneConfirmOtp(
            one.phoneNumber(), one.idNumber(), one.sessionToConfirmed(), m_otp, one.partnerCode(),
            config.referralCode().value_or(QString()), config.campaignId().value_or(QString()));
        if (reply.status == QLatin1String("SUCCESS")) {
            // SUCCESS alone does not move the customer on: these two codes open a dialog instead.
            // The dialogs are not awaited, so loading ends while they are still on screen.
            if (reply.code == QLatin1String("LEAD-04")) {
                _showMyDialog();
            } else if (reply.code == QLatin1String("LEAD-05")) {
                _showMyDialogWithMessage(reply.message);
            } else {
                confirmedStepOne(reply);
            }
        } else {
            console(QStringLiteral("WRONG OTP"));
            increaseWrongOtpCount();
        }
    } catch (const std::exception &error) {
        // A failed call is not counted as a wrong code, so it uses up none of the customer's
        // attempts.
        console(QStringLiteral("Confirming the OTP failed: ") + QString::fromUtf8(error.what()));
    }
    setIsLoading(false);
}

void EKycOTPNotifier::confirmedStepOne(const StepOneConfirmOTPResponseModel &reply)
{
    try {
        // Cleared before the token check, so even a reply without a token leaves the field empty.
        // The caller's setIsLoading(false) is what tells QML.
        m_otp.clear();
        m_isOtpComplete = false;
        m_context.events().registerEventOnly(QStringLiteral("REGISTER_eKYC_OTP"));
        if (reply.data.jwt.isEmpty()) {
            m_context.toasts().showError(genericError);
            return;
        }
        // Stored before any navigation, so the screen opened next finds the token in the session.
        m_context.session().setValue(reply.data.jwt);
        StepOneSession &one = *m_stepOne;
        // Only under this lead code does the number from the service replace the one held by step
        // one.
        if (one.leadCode() == QLatin1String("LEAD-09")) one.setPhoneNumber(reply.data.phoneDB);
        navigateLastStep(reply.data.lastStep, reply.data.type);
    } catch (const std::exception &error) {
        console(QStringLiteral("Resuming after the OTP failed: ") + QString::fromUtf8(error.what()));
        m_context.toasts().showError(genericError);
    }
}

QCoro::Task<void> EKycOTPNotifier::stepFourConfirmOTP()
{
    if (m_isLoading) co_return;
    if (m_otp.size() != 6) {
        m_context.toasts().showError(otpLengthError);
        notify();
        co_return;
    }
    setIsLoading(true);
    try {
        // The reply is kept before its status is read, so the success page can use it as soon as
        // it is pushed. A refused reply is kept as well; an exception leaves the previous value in
        // place.
        _finishResponseModel = co_await StepFourApi(m_context).stepFourConfirmOtp(m_stepOne->sessionToConfirmed(), m_otp);
        if (_finishResponseModel->status == QLatin1String("SUCCESS")) {
            m_context.events().registerEventOnly(QStringLiteral("REGISTER_eKYC_CONFIRM_OTP"));
            m_context.navigation().pushNamed(QStringLiteral("/success_page"));
        } else {
            increaseWrongOtpCountStepFour();
        }
    } catch (const std::exception &error) {
        console(QStringLiteral("Confirming the final OTP failed: ") + QString::fromUtf8(error.what()));
    }
    setIsLoading(false);
}

void EKycOTPNotifier::navigateLastStep(const QString &lastStep, const QString &type)
{
    // Recorded before a route is chosen, so each outcome below leaves the step with its holder.
    m_stepTwo->setLastStep(lastStep);
    // Case and outer blanks are ignored, so " special " matches. This type wins over the recorded
    // step: even "3-3" goes to /step_two, with the step passed as an argument.
    if (type.toUpper().trimmed() == QLatin1String("SPECIAL")) {
        QVariantMap arguments;
        arguments.insert(QStringLiteral("lastStep"), lastStep);
        m_context.navigation().pushReplacementNamed(QStringLiteral("/step_two"), arguments);
        return;
    }
    const QString route = resumeRoute(lastStep);
    if (!route.isEmpty()) {
        m_context.navigation().pushReplacementNamed(route);
        return;
    }
    // A recorded step that leads to no screen ("3", "4" once the account is open, an unknown code)
    // would leave the customer on an OTP screen whose code is spent: back to step one, told.
    console(QStringLiteral("No screen for the recorded step: ") + lastStep);
    clearData();
    notify();
    leaveOtpScreen();
    // Shown last because leaveOtpScreen closes overlays, and a toast opened earlier would go with
    // them.
    m_context.toasts().showError(genericError);
}

void EKycOTPNotifier::openUrl()
{
    const QUrl link(m_context.settings().digitalBankingRegistrationUrl());
    UrlOpener &opener = m_context.urlOpener();
    // The link is opened only if canOpen accepts it; a refusal by either call shows the toast.
    if (!opener.canOpen(link) || !opener.open(link)) m_context.toasts().show(QStringLiteral("Lỗi không tìm thấy Tavrin OMBRA"));
}

QCoro::Task<void> EKycOTPNotifier::_showMyDialog()
{
    const QString title = QStringLiteral("Thông báo");
    QStringList paragraphs;
    paragraphs << QStringLiteral("Quý khách đã sở hữu tài khoản Tavrin OMBRA, vui lòng đăng nhập Tavrin OMBRA để thực hiện mở tài khoản mới.")
               << QStringLiteral("Trường hợp quên thông tin, Quý khách vui lòng liên hệ hotline ") + m_context.settings().hotline()
                      + QStringLiteral(" hoặc ra chi nhánh gần nhất để được hỗ trợ.");
    QStringList buttons;
    buttons << QStringLiteral("Đồng ý");
    co_await m_context.navigation().showAlert(title, paragraphs, buttons);
}

// The message is taken by value: the caller does not wait, and its reply is destroyed while the
// dialog is still open. The coroutine keeps its own copy.
QCoro::Task<void> EKycOTPNotifier::_showMyDialogWithMessage(QString message)
{
    const QString title = QStringLiteral("Thông báo");
    QStringList paragraphs;
    paragraphs << message;
    QStringList buttons;
    buttons << QStringLiteral("Đồng ý");
    const int chosen = co_await m_context.navigation().showAlert(title, paragraphs, buttons);
    // 0 is the index of the single button; any other result opens nothing.
    if (chosen == 0) openUrl();
}

} // namespace ekyc
