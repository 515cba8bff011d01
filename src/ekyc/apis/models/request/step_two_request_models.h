#pragma once
#include "apis/models/json_fields.h"

namespace ekyc {

// The special-number search. "isPhone" is always false.
struct SearchSpecialAccountRequestModel {
    QString range;    // "3-6", "7-9", "10-12" or "13-15"
    QString suffix;   // the wanted ending, as typed
    bool isPhone = false;

    QByteArray toJson() const;
};

// The reservation of one number (a special number, or the customer's phone number).
struct SelectSpecialAccountRequestModel {
    QString accountNumber;
    bool isPhone = false;

    QByteArray toJson() const;
};

} // namespace ekyc
