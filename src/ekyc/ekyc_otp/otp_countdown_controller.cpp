#include "ekyc_otp/otp_countdown_controller.h"

#include "context/module_context.h"
#include "ekyc_otp/ekyc_otp_notifier.h"

namespace ekyc {

OtpCountdownController::OtpCountdownController(QObject *parent)
    : OtpCountdownController(ModuleContext::requireCurrent().clock(),
                             ModuleContext::requireCurrent().holders().ref<OtpResender>(), parent)
{
}

OtpCountdownController::OtpCountdownController(Clock &clock, HolderRef<OtpResender> resender, QObject *parent)
    : QObject(parent), m_clock(clock), m_resender(std::move(resender))
{
}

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
    if (m_otpType == EKycOTPNotifier::modeStepFour)
        m_resender->resendOtpStepFour();
    else
        m_resender->resendOtp();
}

} // namespace ekyc
