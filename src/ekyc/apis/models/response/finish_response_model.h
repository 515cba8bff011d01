#pragma once
#include "apis/models/response/base_response_model.h"

namespace ekyc {

// Reply to the final OTP confirmation: the opened account's summary, handed on to the host.
struct FinishResponseModel {
    struct Data {
        QString code, message, status, cif, accountNumber, debitCardNumber, zntUserName, zntReason, fee,
            registerFATCAStatus, updateCifStatus, zntStatus, van, holdStatus, timeOfHolding,
            accountNumberTransactionId, sessionId, fullName, cardName, addressBranch, addressReceiveCard;

        static Data fromJson(const json &object);
        // The 21 keys in order, as one JSON object's text.
        QString toJsonString() const;
        ojson toJson() const;
    };

    QString status;
    QString code;
    QString message;
    QString path;
    QString requestId;
    Data data;

    static FinishResponseModel fromJson(const json &object);
    // "status", "code", "message", "path", "requestId", "data", where "data" is the data's JSON
    // text as a string value (JSON inside a string), not a nested object.
    QString toJsonString() const;
};

} // namespace ekyc
