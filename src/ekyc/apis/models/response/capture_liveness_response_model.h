#pragma once
#include "apis/models/response/base_response_model.h"

namespace ekyc {

// Reply to the face video upload. Only the envelope is read further; "data" carries two texts.
struct CaptureLivenessResponseModel {
    struct Data {
        QString issueDate;
        QString issueLoc;

        static Data fromJson(const json &object);
        ojson toJson() const;
    };

    QString status;
    QString code;
    QString message;
    QString path;
    QString requestId;
    Data data;

    static CaptureLivenessResponseModel fromJson(const json &object);
    // Throws DecodeError when the body is not a JSON object or a key has another type.
    static CaptureLivenessResponseModel fromBody(const QByteArray &body);
    ojson toJson() const;
};

} // namespace ekyc
