#pragma once
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "context/state_container.h"
#include "helpers/clock.h"
#include "step_one/step_one_session.h"

namespace ekyc {

class EKycOTPNotifier;
class ModuleContext;

// The OTP screen's own state: the 180-second countdown and whether "Gửi lại mã OTP" is open.
// Each second: at 0 the resend opens and the countdown stops; otherwise at 150 the resend opens;
// then one second is taken off. It starts when the screen is shown and stops when it goes.
// It also owns the 2-second pause after the fourth wrong final code: "Tiếp tục" is closed during
// it, it ends with the screen, and when it ends the screen is left only if it is still on top.
class OtpCountdownController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString otpType READ otpType WRITE setOtpType NOTIFY otpTypeChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY changed)
    Q_PROPERTY(bool canResend READ canResend NOTIFY changed)
    Q_PROPERTY(bool isLeaving READ isLeaving NOTIFY changed)
public:
    static constexpr int countdownSeconds = 180;
    static constexpr int resendOpensAt = 150;
    static constexpr int leavePauseMs = 2000;

    // As QML makes it: for the current module context.
    explicit OtpCountdownController(QObject *parent = nullptr);
    // On the context's clock, resending through its step one, with its OTP state holder.
    explicit OtpCountdownController(ModuleContext &context, QObject *parent = nullptr);
    ~OtpCountdownController() override;

    const QString &otpType() const { return m_otpType; }
    void setOtpType(const QString &type);
    int secondsLeft() const { return m_secondsLeft; }
    bool canResend() const { return m_canResend; }
    bool isRunning() const { return m_timer.isActive(); }
    bool isLeaving() const { return m_isLeaving; }

    // Starts the countdown (the screen calls it when first shown; QML does it on completion).
    void start();
    void stop();
    // "Gửi lại mã OTP": ignored while closed; otherwise the countdown starts again and the OTP
    // is sent again for this screen's mode.
    Q_INVOKABLE void resend();
    // "Tiếp tục": the confirmation of this screen's mode, ignored during the pause before leaving.
    Q_INVOKABLE void confirm();

    // The information line under the title for the mode, the step-one reply code and the phone.
    // Plain in step-one mode or after "LEAD-01"; otherwise styled text with the phone in bold.
    // The phone comes from the service, so it is escaped: it can add no markup (no picture is
    // ever fetched), and the two blanks before it stay two (styled text would fold them).
    Q_INVOKABLE bool isInformationStyled(const QString &mode, const QString &leadCode) const;
    Q_INVOKABLE QString information(const QString &mode, const QString &leadCode, const QString &phone) const;

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void changed();
    void otpTypeChanged();

private:
    void tick();
    void scheduleTick();
    void startLeavePause();
    void leaveIfOnTop();

    ModuleContext &m_context;
    Clock &m_clock;
    HolderRef<OtpResender> m_resender;
    EKycOTPNotifier &m_otp;
    QString m_otpType = QStringLiteral("OTP_STEP_ONE");
    int m_secondsLeft = countdownSeconds;
    bool m_canResend = false;
    TimerHandle m_timer;
    bool m_isLeaving = false;
    TimerHandle m_leavePause;
};

} // namespace ekyc
