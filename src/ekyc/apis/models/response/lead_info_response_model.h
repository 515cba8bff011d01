/*
 * Declares the in-memory form of a lead reply on two levels: the envelope texts sit in the outer
 * struct, the lead's own fields in the nested Data. Both levels have a fromJson and toJson pair.
 */
#pragma once
#include "apis/models/response/base_response_model.h"

namespace ekyc {

// The lead as step 4.2 shows it (cards, digital banking, branch, referrer).
struct LeadInfoResponseModel {
    struct Data {
        QString type;   // "SPECIAL": the account number is already known
        QString phone;
        QString email;
        QString residentialAddress, residentialWard, residentialWardCode, residentialDistrict,
            residentialDistrictCode, residentialProvince, residentialProvinceCode;
        QString currentAddress, currentWard, currentWardCode, currentDistrict, currentDistrictCode, currentProvince,
            currentProvinceCode;
        QString accountNumber;
        QString receiveCardBranchCode;
        // Three states are possible: no value, false and true. A plain if on the optional asks
        // only whether a value is there.
        std::optional<bool> isRegisterCard;            // null when absent
        // A record built without fromJson also starts at true, while the two other optionals start
        // without a value.
        std::optional<bool> isReceiveAtHome = true;    // true when absent
        QString cardRegister;
        QString userNameRegisterOmbra;
        QString emailRegisterOmbra;
        QString daoCode;
        QString introducer;
        QString secretQuestion = QStringLiteral("SQM");
        QString answerQuestion;
        bool isTKAUserNamelExist = false;
        QString nameInCard;
        std::optional<bool> isRegisterCardVirtual;
        QString onlineFeeAmount;
        QString feeCurrency;
        QString receiveCardBranchProvince, receiveCardBranchProvinceCode, receiveCardBranchDistrict,
            receiveCardBranchDistrictCode, receiveCardBranchName, receiveCardBranchAddress;
        // Starts at false here, although the step 4.1 record starts its field of the same name at
        // true; don't carry one default over to the other.
        bool isUseCurAddress = false;

        static Data fromJson(const json &object);
        ojson toJson() const;
    };

    QString status;
    QString code;
    QString message;
    QString path;
    QString requestId;
    Data data;

    static LeadInfoResponseModel fromJson(const json &object);
    ojson toJson() const;
};

} // namespace ekyc
