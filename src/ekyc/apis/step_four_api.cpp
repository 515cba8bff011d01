#include "apis/step_four_api.h"

#include "apis/api_helper.h"
#include "apis/endpoint_call.h"
#include "apis/query_value.h"

namespace ekyc {

QCoro::Task<LeadInfoResponseModel41> StepFourApi::getLeadInfo41()
{
    co_return endpoint::decode<LeadInfoResponseModel41>(co_await ApiHelper().get(leadInfo41Path));
}

QCoro::Task<LeadInfoResponseModel> StepFourApi::getLeadInfo42()
{
    co_return endpoint::decode<LeadInfoResponseModel>(co_await ApiHelper().get(leadInfo42Path));
}

QCoro::Task<DAOResponseModel> StepFourApi::getDAO(const QString &daoNumber)
{
    co_return endpoint::decode<DAOResponseModel>(co_await ApiHelper().get(daoPath + queryValue(daoNumber)));
}

QCoro::Task<ProvinceResponseModel> StepFourApi::getProvinceNotHasBranch()
{
    const HttpReply reply = co_await ApiHelper().getNoLog(provincesPath);
    endpoint::requireOk(reply);
    co_return ProvinceResponseModel::fromBody(reply.bodyBytes);
}

QCoro::Task<ProvinceResponseModel> StepFourApi::getProvinceHasBranch()
{
    const HttpReply reply = co_await ApiHelper().getNoLog(provincesWithBranchesPath);
    endpoint::requireOk(reply);
    co_return ProvinceResponseModel::fromBody(reply.bodyBytes);
}

QCoro::Task<CardInfoResponseModel> StepFourApi::getListCards()
{
    co_return endpoint::decode<CardInfoResponseModel>(co_await ApiHelper().get(cardsPath));
}

QCoro::Task<BaseResponseModel> StepFourApi::submitFourPointOne(FourPointOneRequestModel request)
{
    co_return endpoint::decode<BaseResponseModel>(co_await ApiHelper().post(fourPointOnePath, request.toJson()));
}

QCoro::Task<BaseResponseModel> StepFourApi::submitFourPointTwo(FourPointTwoRequestModel request)
{
    co_return endpoint::decode<BaseResponseModel>(co_await ApiHelper().post(fourPointTwoPath, request.toJson()));
}

QCoro::Task<StepOneResponseModel> StepFourApi::registerOTPFinalStep()
{
    co_return endpoint::decode<StepOneResponseModel>(co_await ApiHelper().post(registerOtpPath));
}

QCoro::Task<FinishResponseModel> StepFourApi::stepFourConfirmOtp(const QString &sessionToConfirmed, const QString &otp)
{
    StepFourOTPConfirmRequestModel request;
    request.sessionToConfirmed = sessionToConfirmed;
    request.otp = otp;
    // the body carries the OTP: it is never printed
    const HttpReply reply = co_await ApiHelper().post(confirmOtpPath, request.toJson(), ApiHelper::BodyLog::hide);
    co_return endpoint::decode<FinishResponseModel>(reply);
}

} // namespace ekyc
