#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "context/state_container.h"
#include "ekyc_otp/otp_resend_limit.h"
#include "image/camera_image.h"
#include "splash/app_foreground.h"
#include "step_one/step_one_session.h"
#include "step_two/last_step_holder.h"

class QJSEngine;
class QQmlEngine;

namespace ekyc {

class ModuleContext;
struct StepOneResponseModel;

// Step one: the phone and ID numbers, their registration with the service, and what the later
// steps need from it (the registration reply, the session to confirm, the partner code, the
// cameras). It also carries the two resend actions of the OTP screen.
class EKycStepOneNotifier : public QObject, public StepOneSession, public StepOneSetup, public OtpResender {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString phoneNumberError READ phoneNumberError NOTIFY changed)
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY changed)
    Q_PROPERTY(QString leadCode READ leadCode NOTIFY changed)
    Q_PROPERTY(QString partnerCode READ partnerCode NOTIFY changed)
    Q_PROPERTY(QString idNumberError READ idNumberError NOTIFY changed)
    Q_PROPERTY(QString idNumber READ idNumber NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    // the phone number the service holds for the customer (data.phoneT24 of the registration)
    Q_PROPERTY(QString phoneT24 READ phoneT24 NOTIFY changed)
    // grows with every notification: the screen's fields take it as their identity
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    static inline const QString phoneFormatError =
        QStringLiteral("Định dạng số điện thoại không đúng, vui lòng thử lại.");
    static inline const QString idFormatError = QStringLiteral("Số CMND không đúng định dạng");

    static EKycStepOneNotifier *create(QQmlEngine *, QJSEngine *);

    const QString &phoneNumberError() const { return m_phoneNumberError; }
    const QString &phoneNumber() const override { return m_phoneNumber; }
    const QString &leadCode() const override { return m_leadCode; }
    const QString &partnerCode() const override { return _partnerCode; }
    const QString &idNumberError() const { return m_idNumberError; }
    const QString &idNumber() const override { return m_idNumber; }
    bool isLoading() const { return m_isLoading; }
    QString phoneT24() const;
    int revision() const { return m_revision; }

    const QList<ekyc_sdk::CameraDescription> &cameras() const { return _cameras; }
    // the last accepted registration reply; null before the first
    const StepOneResponseModel *stepOneResponseModel() const { return _stepOneResponseModel.get(); }
    const QString &sessionToConfirmed() const override { return _sessionToConfirmed; }

    Q_INVOKABLE void setPhoneNumber(const QString &text) override;
    Q_INVOKABLE void validatePhoneNumber();
    Q_INVOKABLE void setIdNumber(const QString &text);
    void setPartnerCode(const QString &text) override { _partnerCode = text; }
    void setCameras(QList<ekyc_sdk::CameraDescription> cameras) override { _cameras = std::move(cameras); }
    // The screen, when first shown, hands over the module's camera list and shows the module's
    // view again if the customer had closed it with the back action.
    Q_INVOKABLE void onScreenShown();
    void setIsLoading(bool flag);
    void setStepOneResponseModel(StepOneResponseModel reply);
    void setSessionToConfirmed(const QString &text) override;

    // "Tiếp tục": the form checks, then the registration.
    Q_INVOKABLE void submit() { onSubmit(); }
    QCoro::Task<void> onSubmit();
    QCoro::Task<void> callStepOne(bool changePhoneNumber);
    // The step indicator's back arrow: the module's view closes and the splash waits for the host.
    Q_INVOKABLE void back() { backAction(); }
    QCoro::Task<void> backAction();

    QCoro::Task<void> resendOtp() override;
    QCoro::Task<void> resendOtpStepFour() override;

    static bool isPhoneNumber(const QString &text);

signals:
    void changed();

private:
    // Only the state container makes one (QML takes it through create(), never by constructing).
    friend class StateContainer;
    EKycStepOneNotifier(ModuleContext &context, HolderRef<OtpResendLimit> otp, HolderRef<LastStepHolder> stepTwo,
                        HolderRef<AppForeground> splash);

    void notify();
    QCoro::Task<void> showLead02Dialog(QString phoneDB);
    QString referralCode() const;
    QString campaignId() const;

    ModuleContext &m_context;
    HolderRef<OtpResendLimit> m_otp;
    HolderRef<LastStepHolder> m_stepTwo;
    HolderRef<AppForeground> m_splash;

    QString m_phoneNumberError;
    QString m_phoneNumber;
    QString m_leadCode;
    QString _partnerCode;
    QString m_idNumberError;
    QString m_idNumber;
    QList<ekyc_sdk::CameraDescription> _cameras;
    bool m_isLoading = false;
    std::shared_ptr<const StepOneResponseModel> _stepOneResponseModel;
    QString _sessionToConfirmed;
    int m_revision = 0;
};

} // namespace ekyc
