#pragma once
#include "apis/models/json_fields.h"

namespace ekyc {

// The step 4.1 submission: personal details and addresses. JSON keys = field names, in order.
struct FourPointOneRequestModel {
    QString gender;   // "0" male, "1" female
    bool isUSCitizen = false;
    QString residentialProvince, residentialProvinceCode, residentialDistrict, residentialDistrictCode,
        residentialWard, residentialWardCode, residentialAddress;
    bool isUseCurAddress = false;
    QString currentProvince, currentDistrict, currentWard, currentProvinceCode, currentDistrictCode, currentWardCode,
        currentAddress;
    QString uses;

    QByteArray toJson() const;
};

// The step 4.2 submission. The JSON key order differs from the field order (the branch keys
// other than the code come last).
struct FourPointTwoRequestModel {
    QString answerQuestion;
    QString cardRegister;   // "" when no card
    QString daoCode;
    QString email;          // always "" in the submission
    QString emailRegisterOmbra;
    std::optional<bool> isReceiveAtHome;
    std::optional<bool> isRegisterCard;
    std::optional<bool> isRegisterCardVirtual;
    QString receiveAtHomeDetail, receiveAtHomeDistrict, receiveAtHomeDistrictCode, receiveAtHomeProvince,
        receiveAtHomeProvinceCode, receiveAtHomeWards, receiveAtHomeWardsCode;
    QString receiveCardBranchCode, receiveCardBranchAddress, receiveCardBranchProvince, receiveCardBranchProvinceCode,
        receiveCardBranchDistrict, receiveCardBranchDistrictCode, receiveCardBranchName;
    QString secretQuestion;   // "SQM" or "SQS"
    QString userNameRegisterOmbra;

    QByteArray toJson() const;
};

// The final OTP confirmation.
struct StepFourOTPConfirmRequestModel {
    QString sessionToConfirmed;
    QString otp;

    QByteArray toJson() const;
};

} // namespace ekyc
