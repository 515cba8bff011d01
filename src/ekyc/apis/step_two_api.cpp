#include "apis/step_two_api.h"

#include "context/module_context.h"
#include "helpers/toast_helper.h"
#include "apis/api_helper.h"
#include "apis/endpoint_call.h"

namespace ekyc {

QCoro::Task<SearchSpecialAccountResponseModel> StepTwoApi::searchSpecialAccount(SearchSpecialAccountRequestModel request)
{
    request.isPhone = false;   // a search is never for the phone number
    const HttpReply reply = co_await ApiHelper(m_context).post(searchPath, request.toJson());
    co_return endpoint::decode<SearchSpecialAccountResponseModel>(reply, m_context.toasts());
}

QCoro::Task<SelectAccountResponseModel> StepTwoApi::selectSpecialAccount(const QString &accountNumber, bool isPhone)
{
    SelectSpecialAccountRequestModel request;
    request.accountNumber = accountNumber;
    request.isPhone = isPhone;
    const HttpReply reply = co_await ApiHelper(m_context).post(selectPath, request.toJson());
    co_return endpoint::decode<SelectAccountResponseModel>(reply, m_context.toasts());
}

QCoro::Task<StepTwoUnSelectSpecialAccountResponseModal> StepTwoApi::uselectedSpecialAccount()
{
    const HttpReply reply = co_await ApiHelper(m_context).post(unselectPath);
    co_return endpoint::decode<StepTwoUnSelectSpecialAccountResponseModal>(reply, m_context.toasts());
}

} // namespace ekyc
