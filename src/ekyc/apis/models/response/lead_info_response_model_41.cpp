/*
 * Turns the step 4.1 lead reply into a record and back. The outer fromJson fills the envelope
 * through readEnvelope and passes the "data" object to Data::fromJson; the outer toJson mirrors
 * that with writeEnvelope. Data::fromJson reads more keys than it keeps, so a record written out
 * again holds less than the reply it came from.
 */
#include "apis/models/response/lead_info_response_model_41.h"

namespace ekyc {

LeadInfoResponseModel41::Data LeadInfoResponseModel41::Data::fromJson(const json &o)
{
    Data d;
    wire::integer(o, "id");
    // The results are dropped because Data has no fields for them. What the calls still do is
    // check the type: a number under "channel" fails the whole reply.
    for (const char *key : {"lastStepName", "type", "channel"}) wire::text(o, key);
    d.isEtb = wire::text(o, "isEtb");
    // Checked and dropped in the same way. The step 4.2 record has fields for phone and email;
    // this one has not.
    for (const char *key : {"daoSale", "t24FullName", "status", "phone", "pid", "email", "dob"}) wire::text(o, key);
    d.gender = wire::text(o, "gender");
    wire::text(o, "fullName");
    d.residentialAddress = wire::text(o, "residentialAddress");
    d.residentialWard = wire::text(o, "residentialWard");
    d.residentialWardCode = wire::text(o, "residentialWardCode");
    d.residentialDistrict = wire::text(o, "residentialDistrict");
    d.residentialDistrictCode = wire::text(o, "residentialDistrictCode");
    d.residentialProvince = wire::text(o, "residentialProvince");
    d.residentialProvinceCode = wire::text(o, "residentialProvinceCode");
    d.currentAddress = wire::text(o, "currentAddress");
    d.currentWard = wire::text(o, "currentWard");
    d.currentWardCode = wire::text(o, "currentWardCode");
    d.currentDistrict = wire::text(o, "currentDistrict");
    d.currentDistrictCode = wire::text(o, "currentDistrictCode");
    d.currentProvince = wire::text(o, "currentProvince");
    d.currentProvinceCode = wire::text(o, "currentProvinceCode");
    wire::boolean(o, "isUSCitizen", false);
    // The fallback repeats the field's own default, so a missing key and a fresh record agree on
    // true.
    d.isUseCurAddress = wire::boolean(o, "isUseCurAddress", true);
    d.uses = wire::text(o, "uses");
    for (const char *key : {"createdDate", "updatedDate", "pidIssueDate", "pidIssueLoc"}) wire::text(o, key);
    return d;
}

// Writes the kept fields only: "id", "fullName", "phone" and the other dropped keys don't appear.
ojson LeadInfoResponseModel41::Data::toJson() const
{
    ojson out = ojson::object();
    out["isEtb"] = wire::utf8(isEtb);
    out["gender"] = wire::utf8(gender);
    out["residentialAddress"] = wire::utf8(residentialAddress);
    out["residentialWard"] = wire::utf8(residentialWard);
    out["residentialWardCode"] = wire::utf8(residentialWardCode);
    out["residentialDistrict"] = wire::utf8(residentialDistrict);
    out["residentialDistrictCode"] = wire::utf8(residentialDistrictCode);
    out["residentialProvince"] = wire::utf8(residentialProvince);
    out["residentialProvinceCode"] = wire::utf8(residentialProvinceCode);
    out["currentAddress"] = wire::utf8(currentAddress);
    out["currentWard"] = wire::utf8(currentWard);
    out["currentWardCode"] = wire::utf8(currentWardCode);
    out["currentDistrict"] = wire::utf8(currentDistrict);
    out["currentDistrictCode"] = wire::utf8(currentDistrictCode);
    out["currentProvince"] = wire::utf8(currentProvince);
    out["currentProvinceCode"] = wire::utf8(currentProvinceCode);
    out["isUseCurAddress"] = isUseCurAddress;
    out["uses"] = wire::utf8(uses);
    return out;
}

LeadInfoResponseModel41 LeadInfoResponseModel41::fromJson(const json &object)
{
    LeadInfoResponseModel41 model;
    readEnvelope(model, object);
    // When "data" is missing or null, the fields end at their defaults: empty texts, and true for
    // isUseCurAddress.
    model.data = Data::fromJson(wire::object(object, "data"));
    return model;
}

ojson LeadInfoResponseModel41::toJson() const
{
    ojson out = writeEnvelope(*this);
    out["data"] = data.toJson();
    return out;
}

} // namespace ekyc
