/*
 * Decodes a saved lead, the record of what the customer has entered so far, and writes back the
 * part that is kept. Reading goes through the keys one by one: some fill a field, others are read
 * only so that a wrong type is noticed. Any such error leaves through an exception before the
 * record is returned, so a caller does not see a half-filled one. Writing uses the same key order
 * but leaves out the keys that were only checked.
 */
#include "apis/models/response/lead_info_response_model.h"

namespace ekyc {

LeadInfoResponseModel::Data LeadInfoResponseModel::Data::fromJson(const json &o)
{
    Data d;
    // The returned texts are dropped, but the check still counts: an "id" sent as the number 7
    // raises DecodeError and the whole lead is refused.
    for (const char *key : {"id", "lastStepName", "lastStepCode"}) wire::text(o, key);
    d.type = wire::text(o, "type");
    // "isEtb" is expected as text, so a JSON true fails here, while flags such as
    // "isUseCurAddress" further down are read as booleans.
    for (const char *key : {"isEtb", "status", "kycStatus", "kycStatusCreateDate", "kss1Status", "kss2Status"})
        wire::text(o, key);
    d.phone = wire::text(o, "phone");
    wire::text(o, "pid");
    d.email = wire::text(o, "email");
    for (const char *key : {"dob", "gender", "fullName"}) wire::text(o, key);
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
    for (const char *key : {"createdDate", "updatedDate"}) wire::text(o, key);
    d.accountNumber = wire::text(o, "accountNumber");
    // The home delivery address is checked but not kept, although the isReceiveAtHome flag and the
    // branch fields are.
    for (const char *key : {"caStatus", "alCode", "receiveAtHomeProvince", "receiveAtHomeProvinceCode",
                            "receiveAtHomeDistrict", "receiveAtHomeDistrictCode", "receiveAtHomeWards",
                            "receiveAtHomeWardsCode", "receiveAtHomeDetail"})
        wire::text(o, key);
    d.receiveCardBranchCode = wire::text(o, "receiveCardBranchCode");
    d.isRegisterCard = wire::optionalBoolean(o, "isRegisterCard");
    // Given true as its fallback, unlike isRegisterCard and isRegisterCardVirtual, which are given
    // none. A lead that does not state the choice therefore starts with home delivery.
    d.isReceiveAtHome = wire::optionalBoolean(o, "isReceiveAtHome", true);
    d.cardRegister = wire::text(o, "cardRegister");
    d.userNameRegisterOmbra = wire::text(o, "userNameRegisterOmbra");
    d.emailRegisterOmbra = wire::text(o, "emailRegisterOmbra");
    d.daoCode = wire::text(o, "daoCode");
    d.introducer = wire::text(o, "introducer");
    // Falls back to "SQM" rather than to an empty text, so the field names a question even when
    // the lead has none saved.
    d.secretQuestion = wire::text(o, "secretQuestion", QStringLiteral("SQM"));
    d.answerQuestion = wire::text(o, "answerQuestion");
    // Read as text, whereas the similar key on the next line is a boolean; swapping the two
    // readers would refuse valid replies.
    wire::text(o, "isTKAEmailExist");
    // The key is spelled with the extra "l" both here and in toJson. Changing it in one place
    // alone would make the flag fall back to false when written output is read again.
    d.isTKAUserNamelExist = wire::boolean(o, "isTKAUserNamelExist", false);
    wire::boolean(o, "isCanRegisterCardVirtual", false);
    d.nameInCard = wire::text(o, "nameInCard");
    d.isRegisterCardVirtual = wire::optionalBoolean(o, "isRegisterCardVirtual");
    d.onlineFeeAmount = wire::text(o, "onlineFeeAmount");
    d.feeCurrency = wire::text(o, "feeCurrency");
    wire::text(o, "uses");
    d.receiveCardBranchProvince = wire::text(o, "receiveCardBranchProvince");
    d.receiveCardBranchProvinceCode = wire::text(o, "receiveCardBranchProvinceCode");
    d.receiveCardBranchDistrict = wire::text(o, "receiveCardBranchDistrict");
    d.receiveCardBranchDistrictCode = wire::text(o, "receiveCardBranchDistrictCode");
    d.receiveCardBranchName = wire::text(o, "receiveCardBranchName");
    d.receiveCardBranchAddress = wire::text(o, "receiveCardBranchAddress");
    wire::text(o, "companyCif");
    // A plain flag with false as its fallback, so an absent answer cannot be told from a "no".
    d.isUseCurAddress = wire::boolean(o, "isUseCurAddress", false);
    for (const char *key : {"pidIssueDate", "pidIssueLoc"}) wire::text(o, key);
    return d;
}

// Writes the kept fields only, with fallbacks already applied: a lead read without
// "secretQuestion" is written with "SQM". The output is thus not a copy of the reply.
ojson LeadInfoResponseModel::Data::toJson() const
{
    ojson out = ojson::object();
    // Handles texts only and captures out by reference; the flags are assigned to out directly.
    // The order of the calls below is the key order of the output.
    auto put = [&out](const char *key, const QString &value) { out[key] = wire::utf8(value); };
    put("type", type);
    put("phone", phone);
    put("email", email);
    put("residentialAddress", residentialAddress);
    put("residentialWard", residentialWard);
    put("residentialWardCode", residentialWardCode);
    put("residentialDistrict", residentialDistrict);
    put("residentialDistrictCode", residentialDistrictCode);
    put("residentialProvince", residentialProvince);
    put("residentialProvinceCode", residentialProvinceCode);
    put("currentAddress", currentAddress);
    put("currentWard", currentWard);
    put("currentWardCode", currentWardCode);
    put("currentDistrict", currentDistrict);
    put("currentDistrictCode", currentDistrictCode);
    put("currentProvince", currentProvince);
    put("currentProvinceCode", currentProvinceCode);
    put("accountNumber", accountNumber);
    put("receiveCardBranchCode", receiveCardBranchCode);
    // The three flags read with optionalBoolean are written through optionalBool, while the two
    // read with boolean are assigned as they are.
    out["isRegisterCard"] = wire::optionalBool(isRegisterCard);
    out["isReceiveAtHome"] = wire::optionalBool(isReceiveAtHome);
    put("cardRegister", cardRegister);
    put("userNameRegisterOmbra", userNameRegisterOmbra);
    put("emailRegisterOmbra", emailRegisterOmbra);
    put("daoCode", daoCode);
    put("introducer", introducer);
    put("secretQuestion", secretQuestion);
    put("answerQuestion", answerQuestion);
    out["isTKAUserNamelExist"] = isTKAUserNamelExist;
    put("nameInCard", nameInCard);
    out["isRegisterCardVirtual"] = wire::optionalBool(isRegisterCardVirtual);
    put("onlineFeeAmount", onlineFeeAmount);
    put("feeCurrency", feeCurrency);
    put("receiveCardBranchProvince", receiveCardBranchProvince);
    put("receiveCardBranchProvinceCode", receiveCardBranchProvinceCode);
    put("receiveCardBranchDistrict", receiveCardBranchDistrict);
    put("receiveCardBranchDistrictCode", receiveCardBranchDistrictCode);
    put("receiveCardBranchName", receiveCardBranchName);
    put("receiveCardBranchAddress", receiveCardBranchAddress);
    out["isUseCurAddress"] = isUseCurAddress;
    return out;
}

LeadInfoResponseModel LeadInfoResponseModel::fromJson(const json &object)
{
    LeadInfoResponseModel model;
    readEnvelope(model, object);
    // The envelope has been read by now, but an error in "data" still discards it, since the
    // exception leaves before model is returned.
    model.data = Data::fromJson(wire::object(object, "data"));
    return model;
}

ojson LeadInfoResponseModel::toJson() const
{
    ojson out = writeEnvelope(*this);
    // Both the envelope and the data can hold a "status" in a reply; the one written is the
    // envelope's, as the data's is only checked.
    out["data"] = data.toJson();
    return out;
}

} // namespace ekyc
