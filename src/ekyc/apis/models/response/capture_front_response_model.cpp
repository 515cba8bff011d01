/*
 * Decodes the reply to the card front upload, checking more keys than it keeps, and writes back
 * only the kept ones.
 */
#include "apis/models/response/capture_front_response_model.h"

namespace ekyc {

CaptureFrontResponseModel::Data CaptureFrontResponseModel::Data::fromJson(const json &object)
{
    // Read for their types only: a reply that breaks them is not the front reply.
    wire::integer(object, "code");
    // The call matters for what it throws, not for what it returns: with "sex" sent as the number
    // 1, it raises DecodeError and no record comes back.
    for (const char *key : {"croppedImage", "home", "nationality", "phone", "requestId", "residentialDistrict",
                            "residentialDistrictCode", "residentialProvince", "residentialProvinceCode",
                            "residentialStreet", "residentialWard", "residentialWardCode", "sessionId", "sex", "type",
                            "typeNew"})
        wire::text(object, key);
    Data data;
    data.pid = wire::text(object, "pid");
    data.name = wire::text(object, "name");
    data.dob = wire::text(object, "dob");
    data.address = wire::text(object, "address");
    data.doe = wire::text(object, "doe");
    data.message = wire::text(object, "message");
    return data;
}

// The keys that were only type-checked are not written, so a reply read and written again comes
// out smaller.
ojson CaptureFrontResponseModel::Data::toJson() const
{
    ojson out = ojson::object();
    out["pid"] = wire::utf8(pid);
    out["name"] = wire::utf8(name);
    out["dob"] = wire::utf8(dob);
    out["address"] = wire::utf8(address);
    out["doe"] = wire::utf8(doe);
    out["message"] = wire::utf8(message);
    return out;
}

CaptureFrontResponseModel CaptureFrontResponseModel::fromJson(const json &object)
{
    CaptureFrontResponseModel model;
    readEnvelope(model, object);
    // "data" has its own code, message and requestId beside the envelope's; its code must be an
    // integer, the envelope's a text.
    model.data = Data::fromJson(wire::object(object, "data"));
    return model;
}

ojson CaptureFrontResponseModel::toJson() const
{
    ojson out = writeEnvelope(*this);
    out["data"] = data.toJson();
    return out;
}

} // namespace ekyc
