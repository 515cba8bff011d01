/*
 * Decodes the face video reply from bytes or from a parsed object, filling the envelope first and
 * then the nested data, and writes both back in that order.
 */
#include "apis/models/response/capture_liveness_response_model.h"

namespace ekyc {

CaptureLivenessResponseModel::Data CaptureLivenessResponseModel::Data::fromJson(const json &object)
{
    Data data;
    data.issueDate = wire::text(object, "issueDate");
    data.issueLoc = wire::text(object, "issueLoc");
    return data;
}

ojson CaptureLivenessResponseModel::Data::toJson() const
{
    ojson out = ojson::object();
    out["issueDate"] = wire::utf8(issueDate);
    out["issueLoc"] = wire::utf8(issueLoc);
    return out;
}

CaptureLivenessResponseModel CaptureLivenessResponseModel::fromJson(const json &object)
{
    CaptureLivenessResponseModel model;
    readEnvelope(model, object);
    model.data = Data::fromJson(wire::object(object, "data"));
    return model;
}

CaptureLivenessResponseModel CaptureLivenessResponseModel::fromBody(const QByteArray &body)
{
    // Parses the whole tree, unlike BaseResponseModel::fromBody, which skips nested values and so
    // could not supply "data".
    return fromJson(wire::parseObject(body));
}

ojson CaptureLivenessResponseModel::toJson() const
{
    ojson out = writeEnvelope(*this);
    out["data"] = data.toJson();
    return out;
}

} // namespace ekyc
