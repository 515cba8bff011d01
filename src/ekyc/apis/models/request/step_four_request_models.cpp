/*
 * Writes three request records as JSON bodies. Each toJson() fills an ordered object field by
 * field and hands it to wire::dump(), so the order of the statements is the order of the keys
 * sent. Every key is written even when its field is empty; nothing is checked or left out here, so
 * a record must be complete before the call.
 */
#include "apis/models/request/step_four_request_models.h"

namespace ekyc {

QByteArray FourPointOneRequestModel::toJson() const
{
    ojson out = ojson::object();
    // A null QString and an empty one both go out as "", not as JSON null.
    auto put = [&out](const char *key, const QString &value) { out[key] = wire::utf8(value); };
    put("gender", gender);
    out["isUSCitizen"] = isUSCitizen;
    put("residentialProvince", residentialProvince);
    put("residentialProvinceCode", residentialProvinceCode);
    put("residentialDistrict", residentialDistrict);
    put("residentialDistrictCode", residentialDistrictCode);
    put("residentialWard", residentialWard);
    put("residentialWardCode", residentialWardCode);
    put("residentialAddress", residentialAddress);
    out["isUseCurAddress"] = isUseCurAddress;
    put("currentProvince", currentProvince);
    put("currentDistrict", currentDistrict);
    put("currentWard", currentWard);
    put("currentProvinceCode", currentProvinceCode);
    put("currentDistrictCode", currentDistrictCode);
    put("currentWardCode", currentWardCode);
    put("currentAddress", currentAddress);
    put("uses", uses);
    return wire::dump(out);
}

QByteArray FourPointTwoRequestModel::toJson() const
{
    ojson out = ojson::object();
    auto put = [&out](const char *key, const QString &value) { out[key] = wire::utf8(value); };
    put("answerQuestion", answerQuestion);
    put("cardRegister", cardRegister);
    put("daoCode", daoCode);
    put("email", email);
    put("emailRegisterOmbra", emailRegisterOmbra);
    // These three flags have three states: true, false, and null while no choice is set, so an
    // unset flag is not sent as false.
    out["isReceiveAtHome"] = wire::optionalBool(isReceiveAtHome);
    out["isRegisterCard"] = wire::optionalBool(isRegisterCard);
    out["isRegisterCardVirtual"] = wire::optionalBool(isRegisterCardVirtual);
    put("receiveAtHomeDetail", receiveAtHomeDetail);
    put("receiveAtHomeDistrict", receiveAtHomeDistrict);
    put("receiveAtHomeDistrictCode", receiveAtHomeDistrictCode);
    put("receiveAtHomeProvince", receiveAtHomeProvince);
    put("receiveAtHomeProvinceCode", receiveAtHomeProvinceCode);
    put("receiveAtHomeWards", receiveAtHomeWards);
    put("receiveAtHomeWardsCode", receiveAtHomeWardsCode);
    put("receiveCardBranchCode", receiveCardBranchCode);
    put("secretQuestion", secretQuestion);
    put("userNameRegisterOmbra", userNameRegisterOmbra);
    // The branch details follow here, apart from receiveCardBranchCode above; grouping them would
    // change the key order on the wire.
    put("receiveCardBranchAddress", receiveCardBranchAddress);
    put("receiveCardBranchProvince", receiveCardBranchProvince);
    put("receiveCardBranchProvinceCode", receiveCardBranchProvinceCode);
    put("receiveCardBranchDistrict", receiveCardBranchDistrict);
    put("receiveCardBranchDistrictCode", receiveCardBranchDistrictCode);
    put("receiveCardBranchName", receiveCardBranchName);
    return wire::dump(out);
}

QByteArray StepFourOTPConfirmRequestModel::toJson() const
{
    ojson out = ojson::object();
    out["sessionToConfirmed"] = wire::utf8(sessionToConfirmed);
    // This body carries the OTP, and ApiHelper::post() prints bodies by default, so a sender using
    // it has to pass BodyLog::hide.
    out["otp"] = wire::utf8(otp);
    return wire::dump(out);
}

} // namespace ekyc
