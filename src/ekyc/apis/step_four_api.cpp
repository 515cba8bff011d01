/*
 * Turns each step-four call into one HTTP request through ApiHelper and hands the pending reply to
 * endpoint::receive with the model to decode. The class holds nothing but the context reference,
 * so the context must outlive a running task. A QCoro::Task starts at once, so paths and bodies
 * are built from the arguments before the first suspension.
 */
#include "apis/step_four_api.h"

#include "context/module_context.h"
#include "helpers/toast_helper.h"
#include "apis/api_helper.h"
#include "apis/endpoint_call.h"
#include "apis/query_value.h"

namespace ekyc {
namespace {

// The catalogue is read straight from the bytes (it is large): the status rule, then the reader.
ProvinceResponseModel readProvinces(const HttpReply &reply, ToastHelper &toasts)
{
    // Throws on a status other than 200, so an error reply never reaches fromBody.
    endpoint::requireOk(reply, toasts);
    return ProvinceResponseModel::fromBody(reply.bodyBytes);
}

} // namespace

QCoro::Task<LeadInfoResponseModel41> StepFourApi::getLeadInfo41()
{
    co_return co_await endpoint::receive<LeadInfoResponseModel41>(m_context.toasts(),
        ApiHelper(m_context).get(leadInfo41Path));
}

QCoro::Task<LeadInfoResponseModel> StepFourApi::getLeadInfo42()
{
    co_return co_await endpoint::receive<LeadInfoResponseModel>(m_context.toasts(),
        ApiHelper(m_context).get(leadInfo42Path));
}

QCoro::Task<DAOResponseModel> StepFourApi::getDAO(const QString &daoNumber)
{
    // daoPath already ends in "daoNumber=", so the encoded value completes the query; a raw "&" in
    // it would start another parameter, and a raw "#" would begin a fragment.
    co_return co_await endpoint::receive<DAOResponseModel>(m_context.toasts(),
        ApiHelper(m_context).get(daoPath + queryValue(daoNumber)));
}

QCoro::Task<ProvinceResponseModel> StepFourApi::getProvinceNotHasBranch()
{
    // Both catalogues replace the default decoding with readProvinces; their paths differ in
    // hasBranch=false or true.
    co_return co_await endpoint::receive<ProvinceResponseModel>(m_context.toasts(),
        ApiHelper(m_context).getNoLog(provincesPath), &readProvinces);
}

QCoro::Task<ProvinceResponseModel> StepFourApi::getProvinceHasBranch()
{
    co_return co_await endpoint::receive<ProvinceResponseModel>(m_context.toasts(),
        ApiHelper(m_context).getNoLog(provincesWithBranchesPath), &readProvinces);
}

QCoro::Task<CardInfoResponseModel> StepFourApi::getListCards()
{
    co_return co_await endpoint::receive<CardInfoResponseModel>(m_context.toasts(),
        ApiHelper(m_context).get(cardsPath));
}

QCoro::Task<BaseResponseModel> StepFourApi::submitFourPointOne(FourPointOneRequestModel request)
{
    co_return co_await endpoint::receive<BaseResponseModel>(m_context.toasts(),
        ApiHelper(m_context).post(fourPointOnePath, request.toJson()));
}

QCoro::Task<BaseResponseModel> StepFourApi::submitFourPointTwo(FourPointTwoRequestModel request)
{
    co_return co_await endpoint::receive<BaseResponseModel>(m_context.toasts(),
        ApiHelper(m_context).post(fourPointTwoPath, request.toJson()));
}

QCoro::Task<StepOneResponseModel> StepFourApi::registerOTPFinalStep()
{
    co_return co_await endpoint::receive<StepOneResponseModel>(m_context.toasts(),
        ApiHelper(m_context).post(registerOtpPath));
}

// Call it after registerOTPFinalStep, with the "sessionToConfirmed" from that reply and the code
// the user typed.
QCoro::Task<FinishResponseModel> StepFourApi::stepFourConfirmOtp(const QString &sessionToConfirmed, const QString &otp)
{
    StepFourOTPConfirmRequestModel request;
    request.sessionToConfirmed = sessionToConfirmed;
    request.otp = otp;
    // the body carries the OTP: it is never printed
    co_return co_await endpoint::receive<FinishResponseModel>(m_context.toasts(),
        ApiHelper(m_context).post(confirmOtpPath, request.toJson(), ApiHelper::BodyLog::hide));
}

} // namespace ekyc
