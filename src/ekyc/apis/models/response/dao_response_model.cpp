/*
 * Decodes the referrer look-up, where the name is the one data field kept and the other keys are
 * only checked for their types.
 */
#include "apis/models/response/dao_response_model.h"

namespace ekyc {

DAOResponseModel::Data DAOResponseModel::Data::fromJson(const json &object)
{
    Data data;
    // "id" must be an integer; a text such as "12" raises DecodeError and the name is not returned
    // either.
    wire::integer(object, "id");
    data.name = wire::text(object, "name");
    for (const char *key : {"area", "deliveryPoint", "deptLevel", "deptParent", "misId", "HHCompany", "HHBName",
                            "LDCoCode"})
        wire::text(object, key);
    return data;
}

ojson DAOResponseModel::Data::toJson() const
{
    ojson out = ojson::object();
    out["name"] = wire::utf8(name);
    return out;
}

DAOResponseModel DAOResponseModel::fromJson(const json &object)
{
    DAOResponseModel model;
    readEnvelope(model, object);
    model.data = Data::fromJson(wire::object(object, "data"));
    return model;
}

ojson DAOResponseModel::toJson() const
{
    ojson out = writeEnvelope(*this);
    out["data"] = data.toJson();
    return out;
}

} // namespace ekyc
