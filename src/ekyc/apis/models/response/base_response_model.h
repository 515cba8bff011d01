#pragma once
#include "apis/models/json_fields.h"

namespace ekyc {

// The envelope every JSON reply of the account-opening service shares.
struct BaseResponseModel {
    QString status;      // "SUCCESS" or "FAIL"
    QString code;        // "LEAD-01", ...
    QString message;
    QString path;
    QString requestId;

    static BaseResponseModel fromJson(const json &object);
    static BaseResponseModel fromBody(const QByteArray &body);   // parse, then fromJson
    ojson toJson() const;
};

// Reads the five envelope keys ("" when missing or null) into any record that has them.
template <typename Record>
void readEnvelope(Record &record, const json &object)
{
    record.status = wire::text(object, "status");
    record.code = wire::text(object, "code");
    record.message = wire::text(object, "message");
    record.path = wire::text(object, "path");
    record.requestId = wire::text(object, "requestId");
}

template <typename Record>
ojson writeEnvelope(const Record &record)
{
    ojson out = ojson::object();
    out["status"] = wire::utf8(record.status);
    out["code"] = wire::utf8(record.code);
    out["message"] = wire::utf8(record.message);
    out["path"] = wire::utf8(record.path);
    out["requestId"] = wire::utf8(record.requestId);
    return out;
}

} // namespace ekyc
