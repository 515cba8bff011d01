#pragma once
#include "apis/models/response/base_response_model.h"

namespace ekyc {

// Reply to the referrer (DAO code) look-up.
struct DAOResponseModel {
    struct Data {
        QString name;   // the referrer's name; "" when no referrer has that code

        static Data fromJson(const json &object);
        ojson toJson() const;
    };

    QString status;
    QString code;
    QString message;
    QString path;
    QString requestId;
    Data data;

    static DAOResponseModel fromJson(const json &object);
    ojson toJson() const;
};

} // namespace ekyc
