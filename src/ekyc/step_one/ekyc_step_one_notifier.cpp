/*
 * Holds the step one form and carries the registration from input to the next screen. onSubmit()
 * checks the phone and ID numbers, then callStepOne() sends them and picks the next move from the
 * reply's code: the OTP screen, a dialog about an earlier record, or step two. The dialog can lead
 * back into callStepOne() with the new phone number. The two resend methods share one OTP limit,
 * and the final step's resend replaces the same session value that registration sets. Changes
 * reach QML through notify(), which raises a revision number and emits changed.
 */
#include "step_one/ekyc_step_one_notifier.h"

#include "apis/models/response/step_one_response_model.h"
#include "apis/step_four_api.h"
#include "apis/step_one_api.h"
#include "context/module_context.h"
#include "context/qml_singleton.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "helpers/console.h"
#include "helpers/event_helper.h"
#include "helpers/toast_helper.h"
#include "navigation/navigator_helper.h"
#include "platform/host_channels.h"
#include "platform/module_view_close.h"
#include "platform/view_closer.h"

#include <QRegularExpression>

namespace ekyc {
namespace {

void printError(const char *where, const std::exception &error)
{
    // Both arguments are filled in one pass, so a "%1" inside the error text is left as it is.
    console(QStringLiteral("%1: %2").arg(QLatin1String(where), QString::fromUtf8(error.what())));
}

} // namespace

EKycStepOneNotifier::EKycStepOneNotifier(ModuleContext &context, HolderRef<OtpResendLimit> otp,
                                         HolderRef<LastStepHolder> stepTwo, HolderRef<AppForeground> splash)
    : m_context(context), m_otp(std::move(otp)), m_stepTwo(std::move(stepTwo)), m_splash(std::move(splash))
{
}

EKycStepOneNotifier *EKycStepOneNotifier::create(QQmlEngine *, QJSEngine *)
{
    return holderForQml<EKycStepOneNotifier>();
}

QString EKycStepOneNotifier::referralCode() const { return m_context.config().referralCode().value_or(QString()); }
QString EKycStepOneNotifier::campaignId() const { return m_context.config().campaignId().value_or(QString()); }

void EKycStepOneNotifier::notify()
{
    // Raised before the signal, so a handler that reads the revision sees the new number.
    ++m_revision;
    emit changed();
}

bool EKycStepOneNotifier::isPhoneNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0]{1,1}[1-9]{1,1}[0-9]{8,8}$"));
    // The length test is not redundant: $ also matches before a final line break, so ten digits
    // followed by one would pass the pattern alone. "0912345678" is accepted; "0012345678" is not,
    // as the second digit must be 1 to 9.
    return text.size() == 10 && pattern.match(text).hasMatch();
}

void EKycStepOneNotifier::setPhoneNumber(const QString &text)
{
    // Longer text is dropped whole and the earlier number stays. Shorter text is stored without a
    // signal, so an error already shown remains until the tenth character; the format itself is
    // judged in validatePhoneNumber() and onSubmit().
    if (text.size() > 10) return;
    m_phoneNumber = text;
    if (text.size() == 10) {
        m_phoneNumberError.clear();
        notify();
    }
}

void EKycStepOneNotifier::validatePhoneNumber()
{
    // Only sets the error; clearing it is left to setPhoneNumber(). Typing "1234567890" therefore
    // clears the message, and this check brings it back.
    if (isPhoneNumber(m_phoneNumber)) return;
    m_phoneNumberError = phoneFormatError;
    notify();
}

void EKycStepOneNotifier::setIdNumber(const QString &text)
{
    m_idNumber = text;
    m_idNumberError.clear();
}

QString EKycStepOneNotifier::phoneT24() const
{
    // Empty until a reply has been stored.
    return _stepOneResponseModel ? _stepOneResponseModel->data.phoneT24 : QString();
}

void EKycStepOneNotifier::onScreenShown()
{
    setCameras(m_context.cameras());
    m_context.viewCloser().reopenView();
}

void EKycStepOneNotifier::setIsLoading(bool flag)
{
    m_isLoading = flag;
    notify();
}

void EKycStepOneNotifier::setStepOneResponseModel(StepOneResponseModel reply)
{
    // The reply is replaced as a whole and is const, so a copy of the earlier pointer still sees
    // the earlier reply unchanged.
    _stepOneResponseModel = std::make_shared<const StepOneResponseModel>(std::move(reply));
    notify();
}

void EKycStepOneNotifier::setSessionToConfirmed(const QString &text)
{
    _sessionToConfirmed = text;
    notify();
}

QCoro::Task<void> EKycStepOneNotifier::onSubmit()
{
    // This works because callStepOne() sets the flag before its first wait, so a second tap finds
    // it already up.
    if (m_isLoading) co_return;   // one registration at a time
    if (!isPhoneNumber(m_phoneNumber)) {
        m_phoneNumberError = phoneFormatError;
        notify();
        co_return;
    }
    // Only the length is checked: 9 or 12 characters pass, whatever they are.
    if (m_idNumber.size() != 12 && m_idNumber.size() != 9) {
        m_idNumberError = idFormatError;
        notify();
        co_return;
    }
    co_await callStepOne(false);
}

QCoro::Task<void> EKycStepOneNotifier::callStepOne(bool changePhoneNumber)
{
    // The flag is set here rather than in onSubmit(), so the second request made from the dialog
    // is covered as well.
    setIsLoading(true);
    try {
        StepOneApi api(m_context);
        StepOneResponseModel reply;
        if (changePhoneNumber)
            reply = co_await api.stepOneSubmitChangePhoneNumber(m_phoneNumber, m_idNumber, _partnerCode, referralCode(),
                                                                campaignId());
        else
            reply = co_await api.stepOneSubmit(m_phoneNumber, m_idNumber, _partnerCode, referralCode(), campaignId());
        if (reply.status == QLatin1String("SUCCESS")) {
            m_context.events().registerEventOnly(QStringLiteral("REGISTER_eKYC_ACCOUNT_INPUT"));
            // The codes are tested before the jwt, so a reply with one of these three codes does
            // not open step two even if it carries a token.
            if (reply.code == QLatin1String("LEAD-09") || reply.code == QLatin1String("LEAD-01")) {
                // The reply, session value and lead code are in place before the push, so the OTP
                // screen can read them as soon as it opens.
                setStepOneResponseModel(reply);
                _sessionToConfirmed = reply.data.sessionToConfirmed;
                m_leadCode = reply.code;
                m_context.navigation().pushNamed(QStringLiteral("/otp_step_one"));
            } else if (reply.code == QLatin1String("LEAD-02")) {
                // not awaited: the registration ends (and its spinner stops) while the dialog is up
                showLead02Dialog(reply.data.phoneDB);
            } else if (!reply.data.jwt.isEmpty()) {
                setStepOneResponseModel(reply);
                _sessionToConfirmed = reply.data.sessionToConfirmed;
                // The token and the last step are stored before step two is opened, so that screen
                // does not start without them.
                m_context.session().setValue(reply.data.jwt);
                m_stepTwo->setLastStep(reply.data.lastStep);
                m_context.navigation().pushNamed(QStringLiteral("/step_two"));
            }
        } else {
            m_context.toasts().showError(reply.message);
        }
    } catch (const std::exception &error) {
        printError("Step one registration failed", error);
    }
    // Reached after success, refusal and a caught exception alike; were the flag left up,
    // onSubmit() would turn away later attempts. Its notify() also announces the fields written
    // directly above.
    setIsLoading(false);
}

// The phone number is taken by value because this coroutine goes on after callStepOne(), and the
// reply it came from, have ended.
QCoro::Task<void> EKycStepOneNotifier::showLead02Dialog(QString phoneDB)
{
    const QString title = QStringLiteral("Thông báo");
    QStringList paragraphs;
    paragraphs << QStringLiteral("Quý khách đã có bản ghi trước đó với số điện thoại ") + phoneDB
                      + QStringLiteral(", quý khách có chắc muốn thay đổi số điện thoại không?");
    QStringList buttons;
    buttons << QStringLiteral("Sử dụng SĐT mới") << QStringLiteral("Tiếp tục sử dụng SĐT cũ");
    const int chosen = co_await m_context.navigation().showAlert(title, paragraphs, buttons);
    // 0 is the first button, the new number, and sends the registration again as a phone change.
    // Any other result keeps the old number and sends nothing.
    if (chosen == 0) co_await callStepOne(true);
}

QCoro::Task<void> EKycStepOneNotifier::backAction()
{
    // The close is awaited first; the foreground mark and the move to the root route follow only
    // when it has finished.
    co_await closeModuleView(m_context);
    m_splash->setAppInForeground();
    m_context.navigation().pushNamed(QStringLiteral("/"));
}

QCoro::Task<void> EKycStepOneNotifier::resendOtp()
{
    // Past the limit the OTP notifier has already left the OTP screen and shown its toast.
    if (!m_otp->increaseResendOtpCount()) co_return;
    // The attempt was counted before the request, so one that fails still uses up part of the
    // limit. The request is step one's own, built again from the stored phone and ID numbers.
    try {
        const StepOneResponseModel reply = co_await StepOneApi(m_context).stepOneSubmit(
            m_phoneNumber, m_idNumber, _partnerCode, referralCode(), campaignId());
        if (reply.status != QLatin1String("SUCCESS")) m_context.toasts().showError(reply.message);
    } catch (const std::exception &error) {
        printError("Resending the OTP failed", error);
    }
}

QCoro::Task<void> EKycStepOneNotifier::resendOtpStepFour()
{
    if (!m_otp->increaseResendOtpCount()) co_return;
    try {
        const StepOneResponseModel reply = co_await StepFourApi(m_context).registerOTPFinalStep();
        if (reply.status == QLatin1String("SUCCESS")) {
            // Overwrites the session value kept from step one, and notifies. On a refusal or an
            // exception the previous value stays.
            setSessionToConfirmed(reply.data.sessionToConfirmed);
            m_context.events().registerEventOnly(QStringLiteral("REGISTER_eKYC_CONFIRM_OTP_RESEND"));
        } else {
            m_context.toasts().showError(reply.message);
        }
    } catch (const std::exception &error) {
        printError("Resending the final OTP failed", error);
    }
}

} // namespace ekyc
