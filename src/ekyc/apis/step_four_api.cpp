#include "step_four_api.h"

#include "api_helper.h"
#include "endpoint_call.h"
#include "query_value.h"

namespace ekyc {
namespace {

// The catalogue is read straight from the bytes (it is large): the status rule, then the reader.
ProvinceResponseModel readProvinces(const HttpReply &reply)
{
    endpoint::requireOk(reply);
    return ProvinceResponseModel::fromBody(reply.bodyBytes);
}

} // namespace

QCoro::Task<LeadInfoResponseModel41> StepFourApi::getLeadInfo41()
{
    co_return co_await endpoint::receive<LeadInfoResponseModel41>(ApiHelper().get(leadInfo41Path));
}

QCoro::Task<LeadInfoResponseModel> StepFourApi::getLeadInfo42()
{
    co_return co_await endpoint::receive<LeadInfoResponseModel>(ApiHelper().get(leadInfo42Path));
}

QCoro::Task<DAOResponseModel> StepFourApi::getDAO(const QString &daoNumber)
{
    co_return co_await endpoint::receive<DAOResponseModel>(ApiHelper().get(daoPath + queryValue(daoNumber)));
}

QCoro::Task<ProvinceResponseModel> StepFourApi::getProvinceNotHasBranch()
{
    co_return co_await endpoint::receive<ProvinceResponseModel>(ApiHelper().getNoLog(provincesPath), &readProvinces);
}

QCoro::Task<ProvinceResponseModel> StepFourApi::getProvinceHasBranch()
{
    co_return co_await endpoint::receive<ProvinceResponseModel>(ApiHelper().getNoLog(provincesWithBranchesPath),
                                                                &readProvinces);
}

QCoro::Task<CardInfoResponseModel> StepFourApi::getListCards()
{
    co_return co_await endpoint::receive<CardInfoResponseModel>(ApiHelper().get(cardsPath));
}

QCoro::Task<BaseResponseModel> StepFourApi::submitFourPointOne(FourPointOneRequestModel request)
{
    co_return co_await endpoint::receive<BaseResponseModel>(ApiHelper().post(fourPointOnePath, request.toJson()));
}

QCoro::Task<BaseResponseModel> StepFourApi::submitFourPointTwo(FourPointTwoRequestModel request)
{
    co_return co_await endpoint::receive<BaseResponseModel>(ApiHelper().post(fourPointTwoPath, request.toJson()));
}

QCoro::Task<StepOneResponseModel> StepFourApi::registerOTPFinalStep()
{
    co_return co_await endpoint::receive<StepOneResponseModel>(ApiHelper().post(registerOtpPath));
}

QCoro::Task<FinishResponseModel> StepFourApi::stepFourConfirmOtp(const QString &sessionToConfirmed, const QString &otp)
{
    StepFourOTPConfirmRequestModel request;
    request.sessionToConfirmed = sessionToConfirmed;
    request.otp = otp;
    // the body carries the OTP: it is never printed
    co_return co_await endpoint::receive<FinishResponseModel>(
        ApiHelper().post(confirmOtpPath, request.toJson(), ApiHelper::BodyLog::hide));
}

} // namespace ekyc
