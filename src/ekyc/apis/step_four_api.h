#pragma once
#include "apis/models/response/base_response_model.h"
#include "apis/models/response/card_info_response_model.h"
#include "apis/models/response/dao_response_model.h"
#include "apis/models/response/finish_response_model.h"
#include "apis/models/response/lead_info_response_model.h"
#include "apis/models/response/lead_info_response_model_41.h"
#include "apis/models/response/province_response_model.h"
#include "apis/models/request/step_four_request_models.h"
#include "apis/models/response/step_one_response_model.h"

#include <QCoroTask>

namespace ekyc {

class ModuleContext;

// Step four: the lead read back for steps 4.1 and 4.2, the referrer look-up, the two province
// catalogues, the card catalogue, the two submissions, and the final OTP with its confirmation.
// Results whatever their "status"; an HTTP status other than 200 throws ApiException after a
// toast; undecodable replies throw DecodeError.
class StepFourApi {
public:
    explicit StepFourApi(ModuleContext &context) : m_context(context) {}

    static inline const QString leadInfo41Path = QStringLiteral("user-api/lead-auth/private/api/get-lead");
    static inline const QString leadInfo42Path = QStringLiteral("user-api/lead-auth/private/api/leadInfo");
    static inline const QString daoPath = QStringLiteral("user-api/lead-auth/private/api/daoInfo?daoNumber=");
    static inline const QString provincesPath = QStringLiteral("user-api/static/province/find-all?hasBranch=false");
    static inline const QString provincesWithBranchesPath =
        QStringLiteral("user-api/static/province/find-all?hasBranch=true");
    static inline const QString cardsPath = QStringLiteral("user-api/lead-auth/private/api/cardInfo");
    static inline const QString fourPointOnePath = QStringLiteral("user-api/lead-auth/private/api/additional/information");
    static inline const QString fourPointTwoPath = QStringLiteral("user-api/lead-auth/private/api/stepFourSubmit");
    static inline const QString registerOtpPath = QStringLiteral("user-api/lead-auth/private/api/registerOTP");
    // sent as written: two slashes before "user-api" on the wire
    static inline const QString confirmOtpPath = QStringLiteral("/user-api/lead-auth/private/api/confirmOTP");

    QCoro::Task<LeadInfoResponseModel41> getLeadInfo41();
    QCoro::Task<LeadInfoResponseModel> getLeadInfo42();
    // the referrer code goes into the query as one percent-encoded value
    QCoro::Task<DAOResponseModel> getDAO(const QString &daoNumber);
    QCoro::Task<ProvinceResponseModel> getProvinceNotHasBranch();   // not printed on the console
    QCoro::Task<ProvinceResponseModel> getProvinceHasBranch();      // not printed on the console
    QCoro::Task<CardInfoResponseModel> getListCards();

    QCoro::Task<BaseResponseModel> submitFourPointOne(FourPointOneRequestModel request);
    QCoro::Task<BaseResponseModel> submitFourPointTwo(FourPointTwoRequestModel request);
    // posts without any body; callers read "status" and the data's "sessionToConfirmed"
    QCoro::Task<StepOneResponseModel> registerOTPFinalStep();
    QCoro::Task<FinishResponseModel> stepFourConfirmOtp(const QString &sessionToConfirmed, const QString &otp);

private:
    ModuleContext &m_context;
};

} // namespace ekyc
