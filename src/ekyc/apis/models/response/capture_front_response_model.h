#pragma once
#include "apis/models/response/base_response_model.h"

namespace ekyc {

// Reply to the upload of the ID card's front: what the service read from it.
struct CaptureFrontResponseModel {
    // Every key of the reply is read with its type checked; only these are kept.
    struct Data {
        QString pid;        // ID number
        QString name;       // full name
        QString dob;        // date of birth
        QString doe;        // expiry date ("" on an old ID card)
        QString address;
        QString message;

        static Data fromJson(const json &object);
        ojson toJson() const;
    };

    QString status;
    QString code;
    QString message;
    QString path;
    QString requestId;
    Data data;   // an empty record when "data" is missing or null

    static CaptureFrontResponseModel fromJson(const json &object);
    ojson toJson() const;
};

} // namespace ekyc
