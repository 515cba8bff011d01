/*
 * Builds the step-one bodies and posts them. Registration and phone change share one path through
 * the code: registrationRequest fills the body, postRegistration sends it, and the endpoint path
 * is what tells them apart. The OTP confirmation has its own request type but takes its channel
 * and adjust values from the same two helpers, so the three calls describe the device and campaign
 * alike. The session it confirms is passed in by the caller; nothing is remembered here between
 * calls.
 */
#include "apis/step_one_api.h"

#include "context/module_context.h"
#include "helpers/toast_helper.h"
#include "apis/api_helper.h"
#include "helpers/app_config.h"
#include "apis/endpoint_call.h"
#include "platform/platform_info.h"

namespace ekyc {

// There are two possible values: a platform that is not iOS, a desktop build included, reports
// "MOBILE_TKA/android".
QString StepOneApi::channel() const
{
    return m_context.platform().isIOS() ? QStringLiteral("MOBILE_TKA/ios") : QStringLiteral("MOBILE_TKA/android");
}

// Works for a request type that has these six adjust fields, which lets registration and
// confirmation share it. The template is defined in this source file, so it can be instantiated
// just here; a use from another source file would not link.
template <typename Request>
void StepOneApi::fillAdjust(Request &request) const
{
    const auto &config = m_context.config();
    // An unset value and one set to "" end up the same in the request.
    request.adjustAdid = config.adjustAdid().value_or(QString());
    request.adjustNetworkName = config.adjustNetworkName().value_or(QString());
    request.adjustCampaignName = config.adjustCampaignName().value_or(QString());
    request.adjustTrackerName = config.adjustTrackerName().value_or(QString());
    request.adjustAdgroupName = config.adjustAdgroupName().value_or(QString());
    request.adjustCreativeName = config.adjustCreativeName().value_or(QString());
}

// Sends nothing: it reads the platform and configuration at the time of the call, so a value the
// host changes later shows up in the next request, not in one already built.
StepOneRequestModel StepOneApi::registrationRequest(const QString &phone, const QString &pid,
                                                    const QString &partnerCode, const QString &referralCode,
                                                    const QString &campaignId) const
{
    StepOneRequestModel request;
    request.phone = phone;
    request.pid = pid;
    request.channel = channel();
    request.partnerCode = partnerCode;
    request.referralCode = referralCode;
    request.campaignId = campaignId;
    fillAdjust(request);
    return request;
}

// The request is taken by value, so the coroutine frame owns it; the path is a reference, and the
// callers here pass static members that outlive the task.
QCoro::Task<StepOneResponseModel> StepOneApi::postRegistration(const QString &path, StepOneRequestModel request)
{
    co_return co_await endpoint::receive<StepOneResponseModel>(m_context.toasts(),
        ApiHelper(m_context).post(path, request.toJson()));
}

QCoro::Task<StepOneResponseModel> StepOneApi::stepOneSubmit(const QString &phone, const QString &pid,
                                                            const QString &partnerCode, const QString &referralCode,
                                                            const QString &campaignId)
{
    co_return co_await postRegistration(registerPath,
                                        registrationRequest(phone, pid, partnerCode, referralCode, campaignId));
}

// Same body as stepOneSubmit for the same arguments, with the new number in phone; updatePhonePath
// alone marks it as a change.
QCoro::Task<StepOneResponseModel> StepOneApi::stepOneSubmitChangePhoneNumber(const QString &phone, const QString &pid,
                                                                             const QString &partnerCode,
                                                                             const QString &referralCode,
                                                                             const QString &campaignId)
{
    co_return co_await postRegistration(updatePhonePath,
                                        registrationRequest(phone, pid, partnerCode, referralCode, campaignId));
}

// Repeats the registration fields beside the session and the code, so a field added to
// registrationRequest has to be added here by hand if the confirmation needs it too.
QCoro::Task<StepOneConfirmOTPResponseModel> StepOneApi::stepOneConfirmOtp(const QString &phone, const QString &pid,
                                                                          const QString &sessionToConfirmed,
                                                                          const QString &otp,
                                                                          const QString &partnerCode,
                                                                          const QString &referralCode,
                                                                          const QString &campaignId)
{
    StepOneConfirmOTPRequestModel request;
    request.phone = phone;
    request.pid = pid;
    request.channel = channel();
    request.sessionToConfirmed = sessionToConfirmed;
    request.otp = otp;
    request.partnerCode = partnerCode;
    request.referralCode = referralCode;
    request.campaignId = campaignId;
    fillAdjust(request);
    // the body carries the OTP: it is never printed
    co_return co_await endpoint::receive<StepOneConfirmOTPResponseModel>(m_context.toasts(),
        ApiHelper(m_context).post(confirmOtpPath, request.toJson(), ApiHelper::BodyLog::hide));
}

} // namespace ekyc
