/*
 * Posts the three operations on account numbers: search, select and give up. Each is a single
 * request decoded by endpoint::receive, and no selection is kept here between calls.
 */
#include "apis/step_two_api.h"

#include "context/module_context.h"
#include "helpers/toast_helper.h"
#include "apis/api_helper.h"
#include "apis/endpoint_call.h"

namespace ekyc {

QCoro::Task<SearchSpecialAccountResponseModel> StepTwoApi::searchSpecialAccount(SearchSpecialAccountRequestModel request)
{
    // Overrides whatever the caller set; the request is a copy, so the caller's own object stays
    // as it was.
    request.isPhone = false;   // a search is never for the phone number
    co_return co_await endpoint::receive<SearchSpecialAccountResponseModel>(m_context.toasts(),
        ApiHelper(m_context).post(searchPath, request.toJson()));
}

QCoro::Task<SelectAccountResponseModel> StepTwoApi::selectSpecialAccount(const QString &accountNumber, bool isPhone)
{
    SelectSpecialAccountRequestModel request;
    request.accountNumber = accountNumber;
    request.isPhone = isPhone;
    co_return co_await endpoint::receive<SelectAccountResponseModel>(m_context.toasts(),
        ApiHelper(m_context).post(selectPath, request.toJson()));
}

// Takes no account number and sends none, so the request itself does not name the number being
// given up.
QCoro::Task<StepTwoUnSelectSpecialAccountResponseModal> StepTwoApi::uselectedSpecialAccount()
{
    co_return co_await endpoint::receive<StepTwoUnSelectSpecialAccountResponseModal>(m_context.toasts(),
        ApiHelper(m_context).post(unselectPath));
}

} // namespace ekyc
