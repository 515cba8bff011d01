#pragma once
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "context/state_container.h"
#include "helpers/clock.h"
#include "step_one/step_one_session.h"

namespace ekyc {

// The OTP screen's own state: the 180-second countdown and whether "Gửi lại mã OTP" is open.
// Each second: at 0 the resend opens and the countdown stops; otherwise at 150 the resend opens;
// then one second is taken off. It starts when the screen is shown and stops when it goes.
class OtpCountdownController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString otpType READ otpType WRITE setOtpType NOTIFY otpTypeChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY changed)
    Q_PROPERTY(bool canResend READ canResend NOTIFY changed)
public:
    static constexpr int countdownSeconds = 180;
    static constexpr int resendOpensAt = 150;

    // As QML makes it: on the current module context's clock, resending through its step one.
    explicit OtpCountdownController(QObject *parent = nullptr);
    OtpCountdownController(Clock &clock, HolderRef<OtpResender> resender, QObject *parent = nullptr);
    ~OtpCountdownController() override;

    const QString &otpType() const { return m_otpType; }
    void setOtpType(const QString &type);
    int secondsLeft() const { return m_secondsLeft; }
    bool canResend() const { return m_canResend; }
    bool isRunning() const { return m_timer.isActive(); }

    // Starts the countdown (the screen calls it when first shown; QML does it on completion).
    void start();
    void stop();
    // "Gửi lại mã OTP": ignored while closed; otherwise the countdown starts again and the OTP
    // is sent again for this screen's mode.
    Q_INVOKABLE void resend();

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void changed();
    void otpTypeChanged();

private:
    void tick();
    void scheduleTick();

    Clock &m_clock;
    HolderRef<OtpResender> m_resender;
    QString m_otpType = QStringLiteral("OTP_STEP_ONE");
    int m_secondsLeft = countdownSeconds;
    bool m_canResend = false;
    TimerHandle m_timer;
};

} // namespace ekyc
