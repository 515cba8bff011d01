#pragma once
#include "apis/models/json_fields.h"

namespace ekyc {

// Reply to the registration and to the phone change (also to the final OTP registration).
struct StepOneResponseModel {
    struct Data {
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

    QString status;    // required
    QString code;      // required
    QString message;   // required
    Data data;         // required: a reply without "data" cannot be decoded

    static StepOneResponseModel fromJson(const json &object);
    ojson toJson() const;
};

} // namespace ekyc
