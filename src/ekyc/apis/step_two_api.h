#pragma once
#include "apis/models/response/search_special_account_response_model.h"
#include "apis/models/response/select_account_response_model.h"
#include "apis/models/request/step_two_request_models.h"

#include <QCoroTask>

namespace ekyc {

class ModuleContext;

// Step two: the special-number search, the reservation of a number, and giving a reserved
// special number up. Same failure rules as every endpoint group.
class StepTwoApi {
public:
    explicit StepTwoApi(ModuleContext &context) : m_context(context) {}

    static inline const QString searchPath = QStringLiteral("user-api/lead-auth/private/api/search/special-account");
    static inline const QString selectPath = QStringLiteral("user-api/lead-auth/private/api/select/special-account");
    static inline const QString unselectPath =
        QStringLiteral("user-api/lead-auth/private/api/un-selected/special-account");

    QCoro::Task<SearchSpecialAccountResponseModel> searchSpecialAccount(SearchSpecialAccountRequestModel request);
    QCoro::Task<SelectAccountResponseModel> selectSpecialAccount(const QString &accountNumber, bool isPhone);
    // posts without any body
    QCoro::Task<StepTwoUnSelectSpecialAccountResponseModal> uselectedSpecialAccount();

private:
    ModuleContext &m_context;
};

} // namespace ekyc
