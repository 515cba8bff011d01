/*
 * Converts the replies to selecting and to unselecting an account. Both share the envelope
 * helpers; only the first carries a "data" object, which its nested Data reads and writes.
 */
#include "apis/models/response/select_account_response_model.h"

namespace ekyc {

SelectAccountResponseModel::Data SelectAccountResponseModel::Data::fromJson(const json &object)
{
    Data data;
    // The id is kept as a number, while the other fields, the two dates included, stay as the text
    // received.
    data.id = wire::integer(object, "id");
    data.accountNumber = wire::text(object, "accountNumber");
    data.status = wire::text(object, "status");
    data.createdDate = wire::text(object, "createdDate");
    data.updatedDate = wire::text(object, "updatedDate");
    data.alCode = wire::text(object, "alCode");
    return data;
}

ojson SelectAccountResponseModel::Data::toJson() const
{
    ojson out = ojson::object();
    out["id"] = id;
    out["accountNumber"] = wire::utf8(accountNumber);
    out["status"] = wire::utf8(status);
    out["createdDate"] = wire::utf8(createdDate);
    out["updatedDate"] = wire::utf8(updatedDate);
    out["alCode"] = wire::utf8(alCode);
    return out;
}

SelectAccountResponseModel SelectAccountResponseModel::fromJson(const json &object)
{
    SelectAccountResponseModel model;
    readEnvelope(model, object);
    model.data = Data::fromJson(wire::object(object, "data"));
    return model;
}

ojson SelectAccountResponseModel::toJson() const
{
    // The envelope comes first and "data" is then added to the same object.
    ojson out = writeEnvelope(*this);
    out["data"] = data.toJson();
    return out;
}

StepTwoUnSelectSpecialAccountResponseModal StepTwoUnSelectSpecialAccountResponseModal::fromJson(const json &object)
{
    StepTwoUnSelectSpecialAccountResponseModal model;
    readEnvelope(model, object);
    // No "data" is read for this reply, so callers learn the outcome from the envelope alone.
    return model;
}

ojson StepTwoUnSelectSpecialAccountResponseModal::toJson() const
{
    return writeEnvelope(*this);
}

} // namespace ekyc
