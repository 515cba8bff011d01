#include "ekyc_otp/otp_countdown_controller.h"

#include "ekyc_otp/ekyc_otp_notifier.h"
#include "step_one/ekyc_step_one_notifier.h"
#include "context/state_container.h"

namespace ekyc {

OtpCountdownController::OtpCountdownController(Clock &clock, QObject *parent) : QObject(parent), m_clock(clock) {}

OtpCountdownController::~OtpCountdownController() { stop(); }

void OtpCountdownController::setOtpType(const QString &type)
{
    if (type == m_otpType) return;
    m_otpType = type;
    emit otpTypeChanged();
}

void OtpCountdownController::start()
{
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
    if (m_secondsLeft == resendOpensAt) m_canResend = true;
    --m_secondsLeft;
    emit changed();
    scheduleTick();
}

void OtpCountdownController::resend()
{
    if (!m_canResend) return;
    m_secondsLeft = countdownSeconds;
    m_canResend = false;
    start();
    emit changed();
    auto &stepOne = StateContainer::shared().get<EKycStepOneNotifier>();
    if (m_otpType == EKycOTPNotifier::modeStepFour)
        stepOne.resendOtpStepFour();
    else
        stepOne.resendOtp();
}

} // namespace ekyc
