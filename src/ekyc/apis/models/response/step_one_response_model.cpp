/*
 * Decodes a reply whose envelope is mandatory but whose inner fields are not, and encodes it again
 * under the same keys. The strictness sits in the outer decoder, which checks the envelope before
 * the nested decoder runs.
 */
#include "apis/models/response/step_one_response_model.h"

namespace ekyc {

// Uses only the plain readers, so a data object that lacks some of these keys is not turned away
// for it here.
StepOneResponseModel::Data StepOneResponseModel::Data::fromJson(const json &object)
{
    Data data;
    data.jwt = wire::text(object, "jwt");
    data.sessionToConfirmed = wire::text(object, "sessionToConfirmed");
    data.phoneInput = wire::text(object, "phoneInput");
    data.phoneDB = wire::text(object, "phoneDB");
    data.phoneT24 = wire::text(object, "phoneT24");
    data.lastStep = wire::text(object, "lastStep");
    data.type = wire::text(object, "type");
    data.showData = wire::boolean(object, "showData", false);
    return data;
}

ojson StepOneResponseModel::Data::toJson() const
{
    ojson out = ojson::object();
    out["jwt"] = wire::utf8(jwt);
    out["sessionToConfirmed"] = wire::utf8(sessionToConfirmed);
    out["phoneInput"] = wire::utf8(phoneInput);
    out["phoneDB"] = wire::utf8(phoneDB);
    out["phoneT24"] = wire::utf8(phoneT24);
    out["lastStep"] = wire::utf8(lastStep);
    out["type"] = wire::utf8(type);
    out["showData"] = showData;
    return out;
}

StepOneResponseModel StepOneResponseModel::fromJson(const json &object)
{
    StepOneResponseModel model;
    model.status = wire::requiredText(object, "status");
    model.code = wire::requiredText(object, "code");
    model.message = wire::requiredText(object, "message");
    // Read last, after the three texts: a reply that lacks both a required text and its data fails
    // on the text.
    model.data = Data::fromJson(wire::requiredObject(object, "data"));
    return model;
}

ojson StepOneResponseModel::toJson() const
{
    ojson out = ojson::object();
    out["status"] = wire::utf8(status);
    out["code"] = wire::utf8(code);
    out["message"] = wire::utf8(message);
    // Always an object, matching what fromJson demands, so the encoded form can be decoded again.
    out["data"] = data.toJson();
    return out;
}

} // namespace ekyc
