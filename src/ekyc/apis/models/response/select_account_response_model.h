#pragma once
#include "apis/models/response/base_response_model.h"

namespace ekyc {

// Reply to the reservation of an account number.
struct SelectAccountResponseModel {
    struct Data {
        int id = 0;
        QString accountNumber;
        QString status;
        QString createdDate;
        QString updatedDate;
        QString alCode;

        static Data fromJson(const json &object);
        ojson toJson() const;
    };

    QString status;
    QString code;
    QString message;
    QString path;
    QString requestId;
    Data data;

    static SelectAccountResponseModel fromJson(const json &object);
    ojson toJson() const;
};

// Reply to giving a reserved special number up: the envelope only.
struct StepTwoUnSelectSpecialAccountResponseModal {
    QString status;
    QString code;
    QString message;
    QString path;
    QString requestId;

    static StepTwoUnSelectSpecialAccountResponseModal fromJson(const json &object);
    ojson toJson() const;
};

} // namespace ekyc
