/*
 * Runs the timing of an OTP screen: a countdown that reschedules itself every second and a single
 * pause before leaving. Confirmations go to the shared EKycOTPNotifier and resends to the
 * OtpResender, both chosen by the screen's mode. The notifier signals back when the final attempts
 * are used up, which starts the pause.
 */
#include "ekyc_otp/otp_countdown_controller.h"

#include "context/module_context.h"
#include "context/state_container.h"
#include "ekyc_otp/ekyc_otp_notifier.h"
#include "helpers/toast_helper.h"
#include "navigation/navigator.h"
#include "navigation/route_table.h"

namespace ekyc {
namespace {

// Whether the page under any toasts or dialogs is an OTP screen.
bool otpScreenOnTop(const Navigator &navigator)
{
    // Searches from the top down and lets the first page decide, so an OTP screen lying under
    // another page does not count.
    const auto &entries = navigator.entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->kind == Route::Kind::page) return it->component == RouteTable::screenUrl(QStringLiteral("EKycOtp.qml"));
    return false;
}

} // namespace

OtpCountdownController::OtpCountdownController(QObject *parent)
    : OtpCountdownController(ModuleContext::requireCurrent(), parent)
{
}

// The notifier is resolved at once because its signal is connected here; the resender is only
// looked up when a resend happens.
OtpCountdownController::OtpCountdownController(ModuleContext &context, QObject *parent)
    : QObject(parent), m_context(context), m_clock(context.clock()), m_resender(context.holders().ref<OtpResender>()),
      m_otp(context.holders().get<EKycOTPNotifier>())
{
    connect(&m_otp, &EKycOTPNotifier::finalAttemptsExhausted, this, &OtpCountdownController::startLeavePause);
}

OtpCountdownController::~OtpCountdownController()
{
    // Both timer callbacks capture this, so neither may outlast the controller.
    stop();
    m_leavePause.cancel();   // the screen is gone: nothing is left on its behalf
}

void OtpCountdownController::setOtpType(const QString &type)
{
    if (type == m_otpType) return;
    m_otpType = type;
    emit otpTypeChanged();
}

void OtpCountdownController::start()
{
    // Cancelling first keeps a single chain of ticks; two would count down at double speed. The
    // seconds left are not reset here, which is why resend sets them beforehand.
    stop();
    scheduleTick();
}

void OtpCountdownController::stop() { m_timer.cancel(); }

void OtpCountdownController::scheduleTick()
{
    m_timer = m_clock.schedule(1000, [this] { tick(); });
}

void OtpCountdownController::tick()
{
    if (m_secondsLeft == 0) {
        m_canResend = true;
        emit changed();
        return;   // the countdown ends here
    }
    // Tested before the subtraction: from 180, the 31st tick finds 150, opens the resend and shows
    // 149. The 181st finds 0 and schedules nothing more.
    if (m_secondsLeft == resendOpensAt) m_canResend = true;
    --m_secondsLeft;
    emit changed();
    scheduleTick();
}

void OtpCountdownController::resend()
{
    if (!m_canResend) return;
    // Reset before the signal, so QML reads 180 and a closed button together, and a second tap is
    // refused by the check above.
    m_secondsLeft = countdownSeconds;
    m_canResend = false;
    start();
    emit changed();
    if (m_otpType == EKycOTPNotifier::modeStepFour)
        m_resender->resendOtpStepFour();
    else
        m_resender->resendOtp();
}

void OtpCountdownController::confirm()
{
    if (m_isLeaving) return;
    m_otp.confirm(m_otpType);
}

void OtpCountdownController::startLeavePause()
{
    // The notifier is shared, so a controller in step-one mode can hear this signal too and must
    // ignore it. A repeated signal does not restart a running pause.
    if (m_otpType != EKycOTPNotifier::modeStepFour || m_isLeaving) return;
    m_isLeaving = true;
    emit changed();
    m_leavePause = m_clock.schedule(leavePauseMs, [this] { leaveIfOnTop(); });
}

void OtpCountdownController::leaveIfOnTop()
{
    // leaveOtpScreen pops the top page without asking which it is, so a page opened during the
    // pause would be closed in place of the OTP screen.
    if (!otpScreenOnTop(m_context.navigator())) {
        // another page covers the screen: it stays, and so does its confirmation
        m_isLeaving = false;
        emit changed();
        return;
    }
    // m_isLeaving stays true on this path, so confirm remains closed until the controller is
    // destroyed.
    m_otp.leaveOtpScreen();
    m_context.toasts().showError(ToastHelper::tooManyAttempts);
}

bool OtpCountdownController::isInformationStyled(const QString &mode, const QString &leadCode) const
{
    // In step-four mode "LEAD-01" gives the plain line and "LEAD-09" the styled one.
    return mode != EKycOTPNotifier::modeStepOne && leadCode != QLatin1String("LEAD-01");
}

QString OtpCountdownController::information(const QString &mode, const QString &leadCode, const QString &phone) const
{
    if (!isInformationStyled(mode, leadCode))
        return QStringLiteral("Mã OTP đã được gửi về số điện thoại ") + phone + QStringLiteral(" Vui lòng nhập để tiếp tục");
    const QString bold = QStringLiteral("<b>") + phone.toHtmlEscaped() + QStringLiteral("</b>");
    return QStringLiteral("Quý khách đã có thông tin đăng ký ở Tavrin với số điện thoại&nbsp; ") + bold
           + QStringLiteral(" vui lòng nhập mã xác thực OTP được gửi về số điện thoại này. Số điện thoại ") + bold
           + QStringLiteral(" sẽ được sử dụng để đăng ký các dịch vụ mà quý khách thực hiện trong giao dịch này. "
                            "Nếu quý khách muốn sử dụng số điện thoại mới, vui lòng tới chi nhánh gần nhất để được hỗ trợ");
}

} // namespace ekyc
