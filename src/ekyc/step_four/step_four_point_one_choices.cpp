/*
 * Builds the fixed answer lists of step 4.1; the drop-down items and the code look-up read one
 * table of account purposes, so a position found by one fits the other.
 */
#include "step_four/step_four_point_one_choices.h"

namespace ekyc {

const QList<AccountPurpose> &accountPurposes()
{
    // Built once, on the first call, so the returned reference stays valid between calls. Order
    // matters: a purpose's row is its index, and row 0 is also the fallback of
    // accountPurposeIndex().
    static const QList<AccountPurpose> purposes = {
        {QStringLiteral("Các mục đích khác phục vụ đời sống"), QStringLiteral("OTHER")},
        {QStringLiteral("Nhận lương"), QStringLiteral("SALARY")},
        {QStringLiteral("Thanh toán, chuyển tiền, kinh doanh trong nước"), QStringLiteral("NATIONAL_PAYMENT")},
        {QStringLiteral("Thanh toán, chuyển tiền, kinh doanh\tquốc tế"), QStringLiteral("INTERNATIONAL_PAYMENT")},
        {QStringLiteral("Quản lý dòng tiền"), QStringLiteral("CASH_FLOW")},
    };
    return purposes;
}

int accountPurposeIndex(const QString &code)
{
    // "SALARY" gives 1. The comparison is case-sensitive, so "salary" ends at 0, the same answer
    // as "OTHER".
    const auto &purposes = accountPurposes();
    for (int i = 0; i < purposes.size(); ++i)
        if (purposes.at(i).code == code) return i;
    return 0;
}

QList<EKycCheckedButtonModel> genderChoices()
{
    return {{0, QStringLiteral("Nam   "), QStringLiteral("0")}, {1, QStringLiteral("Nữ"), QStringLiteral("1")}};
}

QList<EKycCheckedButtonModel> usCitizenChoices()
{
    return {{0, QStringLiteral("Không"), QStringLiteral("false")}, {1, QStringLiteral("Có"), QStringLiteral("true")}};
}

QList<EKycDropDownButtonModel> accountPurposeChoices()
{
    QList<EKycDropDownButtonModel> choices;
    const auto &purposes = accountPurposes();
    for (int i = 0; i < purposes.size(); ++i) choices.append({i, purposes.at(i).text, purposes.at(i).code});
    return choices;
}

} // namespace ekyc
