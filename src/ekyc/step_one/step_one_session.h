#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include "image/camera_image.h"

namespace ekyc {

// What the later steps read of step one: the identity the customer registered and the session
// the OTP confirms. The OTP screen also replaces the phone number with the one the service holds.
class StepOneSession {
public:
    virtual const QString &phoneNumber() const = 0;
    virtual const QString &idNumber() const = 0;
    virtual const QString &partnerCode() const = 0;
    virtual const QString &leadCode() const = 0;
    virtual const QString &sessionToConfirmed() const = 0;
    virtual void setPhoneNumber(const QString &text) = 0;
    // The session of the OTP sent last (the final OTP's too).
    virtual void setSessionToConfirmed(const QString &text) = 0;

protected:
    ~StepOneSession() = default;
};

// What the splash hands to step one when the module starts.
class StepOneSetup {
public:
    virtual void setPartnerCode(const QString &text) = 0;
    virtual void setCameras(QList<ekyc_sdk::CameraDescription> cameras) = 0;

protected:
    ~StepOneSetup() = default;
};

// The OTP screen's "Gửi lại mã OTP": step one sends the OTP again, for either OTP screen.
class OtpResender {
public:
    virtual QCoro::Task<void> resendOtp() = 0;
    virtual QCoro::Task<void> resendOtpStepFour() = 0;

protected:
    ~OtpResender() = default;
};

} // namespace ekyc
