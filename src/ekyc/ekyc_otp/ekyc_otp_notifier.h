#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "apis/models/response/finish_response_model.h"
#include "apis/models/response/step_one_confirm_otp_response_model.h"
#include "context/state_container.h"
#include "ekyc_otp/otp_resend_limit.h"
#include "step_one/step_one_session.h"
#include "step_two/last_step_holder.h"

class QJSEngine;
class QQmlEngine;

namespace ekyc {

class ModuleContext;

// The OTP screen's state holder, shared by its two modes: the code typed, the confirmation, the
// wrong-code and resend counters with their limits, the resume routing after step one, and the
// final reply kept for the success screen.
class EKycOTPNotifier : public QObject, public OtpResendLimit {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int wrongOtpCount READ wrongOtpCount NOTIFY changed)
    Q_PROPERTY(int resendOtpCount READ resendOtpCount NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString otp READ otp NOTIFY changed)
    Q_PROPERTY(bool isOtpComplete READ isOtpComplete NOTIFY changed)
public:
    static inline const QString modeStepOne = QStringLiteral("OTP_STEP_ONE");
    static inline const QString modeStepFour = QStringLiteral("OTP_STEP_FOUR");
    static inline const QString otpLengthError = QStringLiteral("Mã OTP phải có độ dài 6 ký tự.");
    static inline const QString genericError = QStringLiteral("Có lỗi xảy ra, vui lòng thử lại sau");
    static constexpr int attemptLimit = 3;

    static EKycOTPNotifier *create(QQmlEngine *, QJSEngine *);

    int wrongOtpCount() const { return m_wrongOtpCount; }
    int resendOtpCount() const { return m_resendOtpCount; }
    bool isLoading() const { return m_isLoading; }
    const QString &otp() const { return m_otp; }
    bool isOtpComplete() const { return m_isOtpComplete; }
    const std::optional<FinishResponseModel> &finishResponseModel() const { return _finishResponseModel; }

    Q_INVOKABLE void setOtp(const QString &text);
    void clearData();
    void setIsLoading(bool flag);

    // "Quay lại": everything cleared, back to the screen below.
    Q_INVOKABLE void goBack();
    // "Tiếp tục" in the given mode.
    Q_INVOKABLE void confirm(const QString &mode);

    void increaseWrongOtpCount();
    void increaseWrongOtpCountStepFour();
    // false once the resends pass their limit: the OTP screen has then been left under the toast
    bool increaseResendOtpCount() override;
    void startNewOtp() override;

    QCoro::Task<void> stepOneConfirmOTP();
    QCoro::Task<void> stepFourConfirmOTP();
    void navigateLastStep(const QString &lastStep, const QString &type);
    void openUrl();

    // Leaves the OTP screen: whatever is drawn over it (toasts) is closed first, then the page is
    // popped with the routing history shortened, as NavigatorHelper::pop does.
    void leaveOtpScreen();

signals:
    void changed();
    // The fourth wrong final code: the OTP screen leaves after its pause (OtpCountdownController).
    void finalAttemptsExhausted();

private:
    // Only the state container makes one (QML takes it through create(), never by constructing).
    friend class StateContainer;
    EKycOTPNotifier(ModuleContext &context, HolderRef<StepOneSession> stepOne, HolderRef<LastStepHolder> stepTwo);

    void notify() { emit changed(); }
    // The success branch after a right step-one code; anything failing in it is shown as genericError.
    void confirmedStepOne(const StepOneConfirmOTPResponseModel &reply);
    QCoro::Task<void> _showMyDialog();
    QCoro::Task<void> _showMyDialogWithMessage(QString message);

    int m_wrongOtpCount = 0;
    int m_resendOtpCount = 0;
    bool m_isLoading = false;
    QString m_otp;
    bool m_isOtpComplete = false;
    std::optional<FinishResponseModel> _finishResponseModel;

    ModuleContext &m_context;
    HolderRef<StepOneSession> m_stepOne;
    HolderRef<LastStepHolder> m_stepTwo;
};

} // namespace ekyc
