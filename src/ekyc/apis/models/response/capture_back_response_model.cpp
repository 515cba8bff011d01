/*
 * Decodes the envelope and the nested data record separately and joins them in one model; writing
 * follows the same split.
 */
#include "apis/models/response/capture_back_response_model.h"

namespace ekyc {

CaptureBackResponseModel::Data CaptureBackResponseModel::Data::fromJson(const json &object)
{
    Data data;
    data.issueDate = wire::text(object, "issueDate");
    data.issueLoc = wire::text(object, "issueLoc");
    data.type = wire::text(object, "type");
    return data;
}

ojson CaptureBackResponseModel::Data::toJson() const
{
    ojson out = ojson::object();
    out["issueDate"] = wire::utf8(issueDate);
    out["issueLoc"] = wire::utf8(issueLoc);
    out["type"] = wire::utf8(type);
    return out;
}

CaptureBackResponseModel CaptureBackResponseModel::fromJson(const json &object)
{
    CaptureBackResponseModel model;
    readEnvelope(model, object);
    // A missing or null "data" still goes through Data::fromJson, which then finds no keys and
    // leaves its texts empty.
    model.data = Data::fromJson(wire::object(object, "data"));
    return model;
}

ojson CaptureBackResponseModel::toJson() const
{
    ojson out = writeEnvelope(*this);
    // Added after the envelope, so "data" is the last key written.
    out["data"] = data.toJson();
    return out;
}

} // namespace ekyc
