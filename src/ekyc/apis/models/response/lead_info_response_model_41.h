#pragma once
#include "apis/models/response/base_response_model.h"

namespace ekyc {

// The lead as step 4.1 shows it (personal details and addresses).
struct LeadInfoResponseModel41 {
    struct Data {
        QString isEtb;
        QString gender;   // "0" male, "1" female
        QString residentialAddress, residentialWard, residentialWardCode, residentialDistrict,
            residentialDistrictCode, residentialProvince, residentialProvinceCode;
        QString currentAddress, currentWard, currentWardCode, currentDistrict, currentDistrictCode, currentProvince,
            currentProvinceCode;
        bool isUseCurAddress = true;   // true: the permanent address is also the current address
        QString uses;

        static Data fromJson(const json &object);
        ojson toJson() const;
    };

    QString status;
    QString code;
    QString message;
    QString path;
    QString requestId;
    Data data;

    static LeadInfoResponseModel41 fromJson(const json &object);
    ojson toJson() const;
};

} // namespace ekyc
