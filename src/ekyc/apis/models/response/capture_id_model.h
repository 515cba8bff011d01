#pragma once
#include "apis/models/json_fields.h"

namespace ekyc {

// The partner capture service's reply to an ID photo upload: a flat object whose "statusCode" is
// 0 on success. The client's own replies for a time-out (-1) and a failed transfer (-2) have the
// same shape. A missing or null key reads as its empty value, so a reply without "statusCode"
// counts as a success; a value of another JSON type is a DecodeError.
struct CaptureIDModel {
    QString errorType;
    QString errorDetail;
    int statusCode = 0;
    QString statusMessage;
    QString statusMessageKey;
    QString cifNo;

    bool isSuccess() const { return statusCode == 0; }

    static CaptureIDModel fromJson(const json &object);
    // Throws DecodeError when the body is not a JSON object or a key has another type.
    static CaptureIDModel fromBody(const QByteArray &body);
    ojson toJson() const;   // the six keys, in the order above
};

// The front and the back replies share one shape.
using CaptureFrontIDModel = CaptureIDModel;
using CaptureBackIDModel = CaptureIDModel;

} // namespace ekyc
