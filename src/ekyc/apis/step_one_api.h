#pragma once
#include "apis/models/response/step_one_confirm_otp_response_model.h"
#include "apis/models/request/step_one_request_model.h"
#include "apis/models/response/step_one_response_model.h"

#include <QCoroTask>

namespace ekyc {

class ModuleContext;

// Step one: registration (which sends the OTP, and resends it), the phone change, and the OTP
// confirmation. Results whatever their "status"; an HTTP status other than 200 throws
// ApiException after a toast; undecodable replies throw DecodeError.
class StepOneApi {
public:
    explicit StepOneApi(ModuleContext &context) : m_context(context) {}

    static inline const QString registerPath = QStringLiteral("user-api/lead-auth/public/api/register");
    static inline const QString updatePhonePath = QStringLiteral("user-api/lead-auth/public/api/update-phone");
    // sent as written: with the base address it makes two slashes before "user-api"
    static inline const QString confirmOtpPath = QStringLiteral("/user-api/lead-auth/public/api/confirmOTP");

    QCoro::Task<StepOneResponseModel> stepOneSubmit(const QString &phone, const QString &pid,
                                                    const QString &partnerCode, const QString &referralCode,
                                                    const QString &campaignId);
    QCoro::Task<StepOneResponseModel> stepOneSubmitChangePhoneNumber(const QString &phone, const QString &pid,
                                                                     const QString &partnerCode,
                                                                     const QString &referralCode,
                                                                     const QString &campaignId);
    QCoro::Task<StepOneConfirmOTPResponseModel> stepOneConfirmOtp(const QString &phone, const QString &pid,
                                                                  const QString &sessionToConfirmed, const QString &otp,
                                                                  const QString &partnerCode,
                                                                  const QString &referralCode,
                                                                  const QString &campaignId);

    // The registration body: channel from the platform, the adjust values from the host's
    // configuration ("" when not sent).
    StepOneRequestModel registrationRequest(const QString &phone, const QString &pid, const QString &partnerCode,
                                            const QString &referralCode, const QString &campaignId) const;

private:
    QCoro::Task<StepOneResponseModel> postRegistration(const QString &path, StepOneRequestModel request);
    QString channel() const;
    template <typename Request> void fillAdjust(Request &request) const;

    ModuleContext &m_context;
};

} // namespace ekyc
