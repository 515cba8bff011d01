#include "step_two_api.h"

#include "api_helper.h"
#include "endpoint_call.h"

namespace ekyc {

QCoro::Task<SearchSpecialAccountResponseModel> StepTwoApi::searchSpecialAccount(SearchSpecialAccountRequestModel request)
{
    request.isPhone = false;   // a search is never for the phone number
    co_return co_await endpoint::receive<SearchSpecialAccountResponseModel>(ApiHelper().post(searchPath, request.toJson()));
}

QCoro::Task<SelectAccountResponseModel> StepTwoApi::selectSpecialAccount(const QString &accountNumber, bool isPhone)
{
    SelectSpecialAccountRequestModel request;
    request.accountNumber = accountNumber;
    request.isPhone = isPhone;
    co_return co_await endpoint::receive<SelectAccountResponseModel>(ApiHelper().post(selectPath, request.toJson()));
}

QCoro::Task<StepTwoUnSelectSpecialAccountResponseModal> StepTwoApi::uselectedSpecialAccount()
{
    co_return co_await endpoint::receive<StepTwoUnSelectSpecialAccountResponseModal>(ApiHelper().post(unselectPath));
}

} // namespace ekyc
