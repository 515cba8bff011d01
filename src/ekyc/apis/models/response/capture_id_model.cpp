/*
 * Reads the flat capture reply from a parsed object or from raw bytes, and writes it back with the
 * same keys.
 */
#include "apis/models/response/capture_id_model.h"

namespace ekyc {

CaptureIDModel CaptureIDModel::fromJson(const json &object)
{
    CaptureIDModel model;
    model.errorType = wire::text(object, "errorType");
    model.errorDetail = wire::text(object, "errorDetail");
    // Must be a JSON number: the text "0" is a DecodeError, not a success.
    model.statusCode = wire::integer(object, "statusCode");
    model.statusMessage = wire::text(object, "statusMessage");
    model.statusMessageKey = wire::text(object, "statusMessageKey");
    model.cifNo = wire::text(object, "cifNo");
    return model;
}

CaptureIDModel CaptureIDModel::fromBody(const QByteArray &body)
{
    // parseObject also refuses a body that is nested too deeply or repeats a key within one
    // object.
    return fromJson(wire::parseObject(body));
}

ojson CaptureIDModel::toJson() const
{
    ojson out = ojson::object();
    out["errorType"] = wire::utf8(errorType);
    out["errorDetail"] = wire::utf8(errorDetail);
    out["statusCode"] = statusCode;
    out["statusMessage"] = wire::utf8(statusMessage);
    out["statusMessageKey"] = wire::utf8(statusMessageKey);
    out["cifNo"] = wire::utf8(cifNo);
    return out;
}

} // namespace ekyc
