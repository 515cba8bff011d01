/*
 * Turns one reply into a typed model and back, field by field and without judging the status it
 * carries. Decoding reads the envelope and hands the nested object to the Data decoder; encoding
 * mirrors that, so a key added in one direction has to be added in the other as well.
 */
#include "apis/models/response/step_one_confirm_otp_response_model.h"

namespace ekyc {

StepOneConfirmOTPResponseModel::Data StepOneConfirmOTPResponseModel::Data::fromJson(const json &object)
{
    Data data;
    data.id = wire::integer(object, "id");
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

ojson StepOneConfirmOTPResponseModel::Data::toJson() const
{
    ojson out = ojson::object();
    out["id"] = id;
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

StepOneConfirmOTPResponseModel StepOneConfirmOTPResponseModel::fromJson(const json &object)
{
    StepOneConfirmOTPResponseModel model;
    model.status = wire::text(object, "status");
    model.code = wire::text(object, "code");
    model.message = wire::text(object, "message");
    model.requestId = wire::text(object, "requestId");
    // The one envelope field read as required; the others use the plain readers.
    model.path = wire::requiredText(object, "path");
    // Data::fromJson may therefore be given an object with no keys, so none of its fields may
    // become required without rejecting such replies.
    model.data = Data::fromJson(wire::object(object, "data"));
    return model;
}

ojson StepOneConfirmOTPResponseModel::toJson() const
{
    ojson out = ojson::object();
    out["status"] = wire::utf8(status);
    out["code"] = wire::utf8(code);
    out["message"] = wire::utf8(message);
    out["path"] = wire::utf8(path);
    out["requestId"] = wire::utf8(requestId);
    // Written even when the reply carried no data: a default-built model still encodes an object
    // here, with id 0 and showData false.
    out["data"] = data.toJson();
    return out;
}

} // namespace ekyc
