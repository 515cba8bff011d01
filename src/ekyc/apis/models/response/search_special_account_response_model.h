#pragma once
#include "apis/models/json_fields.h"

#include <array>

namespace ekyc {

// Reply to the special-number search: the offered numbers per length group "vip3" to "vip15".
struct SearchSpecialAccountResponseModel {
    struct DataItem {
        QString account;
        QString onlineFeeAmount;    // decimal text, "0" is free
        QString offlineFeeAmount;   // the crossed-out price
        QString feeCurrency;
        double vatAmount = 0.0;
        QString vipCode;

        static DataItem fromJson(const json &object);
        ojson toJson() const;
    };

    struct Data {
        static constexpr int firstGroup = 3;
        static constexpr int lastGroup = 15;
        QList<DataItem> vip3, vip4, vip5, vip6, vip7, vip8, vip9, vip10, vip11, vip12, vip13, vip14, vip15;

        // The list of length group n (3 to 15); empty for any other n.
        const QList<DataItem> &group(int n) const;
        static Data fromJson(const json &object);
        ojson toJson() const;

    private:
        QList<DataItem> *slot(int n);
    };

    // these five must be present and hold text
    QString status;
    QString code;
    QString message;
    QString path;
    QString requestId;
    Data data;

    static SearchSpecialAccountResponseModel fromJson(const json &object);
    ojson toJson() const;
};

} // namespace ekyc
