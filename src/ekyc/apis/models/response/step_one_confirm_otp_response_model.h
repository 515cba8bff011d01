#pragma once
#include "apis/models/json_fields.h"

namespace ekyc {

// Reply to the step-one OTP confirmation.
struct StepOneConfirmOTPResponseModel {
    struct Data {
        int id = 0;
        QString jwt;
        QString sessionToConfirmed;
        QString phoneInput;
        QString phoneDB;
        QString phoneT24;
        QString lastStep;
        QString type;
        bool showData = false;

        static Data fromJson(const json &object);
        ojson toJson() const;
    };

    QString status;
    QString code;
    QString message;
    QString path;        // required
    QString requestId;
    Data data;           // an empty object when "data" is missing or null

    static StepOneConfirmOTPResponseModel fromJson(const json &object);
    ojson toJson() const;
};

} // namespace ekyc
