#include "apis/step_four_api.h"

#include "context/module_context.h"
#include "helpers/toast_helper.h"
#include "apis/api_helper.h"
#include "apis/endpoint_call.h"
#include "apis/query_value.h"

namespace ekyc {

QCoro::Task<LeadInfoResponseModel41> StepFourApi::getLeadInfo41()
{
    const HttpReply reply = co_await ApiHelper(m_context).get(leadInfo41Path);
    co_return endpoint::decode<LeadInfoResponseModel41>(reply, m_context.toasts());
}

QCoro::Task<LeadInfoResponseModel> StepFourApi::getLeadInfo42()
{
    const HttpReply reply = co_await ApiHelper(m_context).get(leadInfo42Path);
    co_return endpoint::decode<LeadInfoResponseModel>(reply, m_context.toasts());
}

QCoro::Task<DAOResponseModel> StepFourApi::getDAO(const QString &daoNumber)
{
    const HttpReply reply = co_await ApiHelper(m_context).get(daoPath + queryValue(daoNumber));
    co_return endpoint::decode<DAOResponseModel>(reply, m_context.toasts());
}

QCoro::Task<ProvinceResponseModel> StepFourApi::getProvinceNotHasBranch()
{
    const HttpReply reply = co_await ApiHelper(m_context).getNoLog(provincesPath);
    endpoint::requireOk(reply, m_context.toasts());
    co_return ProvinceResponseModel::fromBody(reply.bodyBytes);
}

QCoro::Task<ProvinceResponseModel> StepFourApi::getProvinceHasBranch()
{
    const HttpReply reply = co_await ApiHelper(m_context).getNoLog(provincesWithBranchesPath);
    endpoint::requireOk(reply, m_context.toasts());
    co_return ProvinceResponseModel::fromBody(reply.bodyBytes);
}

QCoro::Task<CardInfoResponseModel> StepFourApi::getListCards()
{
    const HttpReply reply = co_await ApiHelper(m_context).get(cardsPath);
    co_return endpoint::decode<CardInfoResponseModel>(reply, m_context.toasts());
}

QCoro::Task<BaseResponseModel> StepFourApi::submitFourPointOne(FourPointOneRequestModel request)
{
    const HttpReply reply = co_await ApiHelper(m_context).post(fourPointOnePath, request.toJson());
    co_return endpoint::decode<BaseResponseModel>(reply, m_context.toasts());
}

QCoro::Task<BaseResponseModel> StepFourApi::submitFourPointTwo(FourPointTwoRequestModel request)
{
    const HttpReply reply = co_await ApiHelper(m_context).post(fourPointTwoPath, request.toJson());
    co_return endpoint::decode<BaseResponseModel>(reply, m_context.toasts());
}

QCoro::Task<StepOneResponseModel> StepFourApi::registerOTPFinalStep()
{
    const HttpReply reply = co_await ApiHelper(m_context).post(registerOtpPath);
    co_return endpoint::decode<StepOneResponseModel>(reply, m_context.toasts());
}

QCoro::Task<FinishResponseModel> StepFourApi::stepFourConfirmOtp(const QString &sessionToConfirmed, const QString &otp)
{
    StepFourOTPConfirmRequestModel request;
    request.sessionToConfirmed = sessionToConfirmed;
    request.otp = otp;
    // the body carries the OTP: it is never printed
    const HttpReply reply = co_await ApiHelper(m_context).post(confirmOtpPath, request.toJson(), ApiHelper::BodyLog::hide);
    co_return endpoint::decode<FinishResponseModel>(reply, m_context.toasts());
}

} // namespace ekyc
