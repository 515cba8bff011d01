#pragma once
#include <QList>
#include <QString>

#include "components/ekyc_checked_button_model.h"
#include "components/ekyc_drop_down_button_model.h"

namespace ekyc {

// The fixed choices of step 4.1; the tag or code is what the request stores.
struct AccountPurpose {
    QString text;
    QString code;
};

// The account purposes, indexed 0 to 4 ("OTHER" first).
const QList<AccountPurpose> &accountPurposes();
// The purpose whose code this is; 0 for any other code ("" included).
int accountPurposeIndex(const QString &code);

QList<EKycCheckedButtonModel> genderChoices();       // "Nam   " "0", "Nữ" "1"
QList<EKycCheckedButtonModel> usCitizenChoices();    // "Không" "false", "Có" "true"
QList<EKycDropDownButtonModel> accountPurposeChoices();

} // namespace ekyc
