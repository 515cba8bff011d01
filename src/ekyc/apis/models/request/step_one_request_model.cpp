/*
 * Turns the registration and OTP confirmation records into JSON request bodies. Each record's
 * toJsonObject builds an object whose keys keep their order of insertion, and toJson dumps that
 * object to bytes. The adjust keys common to both come from one helper, so the two bodies end
 * alike.
 */
#include "apis/models/request/step_one_request_model.h"

namespace ekyc {
namespace {

// Takes any record that has the six adjust fields, since the two request structs share no base
// type.
void putAdjust(ojson &out, const auto &m)
{
    out["adjustAdid"] = wire::utf8(m.adjustAdid);
    out["adjustNetworkName"] = wire::utf8(m.adjustNetworkName);
    out["adjustCampaignName"] = wire::utf8(m.adjustCampaignName);
    out["adjustTrackerName"] = wire::utf8(m.adjustTrackerName);
    out["adjustAdgroupName"] = wire::utf8(m.adjustAdgroupName);
    out["adjustCreativeName"] = wire::utf8(m.adjustCreativeName);
}

} // namespace

ojson StepOneRequestModel::toJsonObject() const
{
    ojson out = ojson::object();
    out["phone"] = wire::utf8(phone);
    out["pid"] = wire::utf8(pid);
    out["channel"] = wire::utf8(channel);
    out["partnerCode"] = wire::utf8(partnerCode);
    out["referralCode"] = wire::utf8(referralCode);
    out["campaignId"] = wire::utf8(campaignId);
    // Called last because the adjust keys close the body; an earlier call would change the key
    // order on the wire.
    putAdjust(out, *this);
    return out;
}

QByteArray StepOneRequestModel::toJson() const { return wire::dump(toJsonObject()); }

ojson StepOneConfirmOTPRequestModel::toJsonObject() const
{
    ojson out = ojson::object();
    out["phone"] = wire::utf8(phone);
    out["pid"] = wire::utf8(pid);
    out["channel"] = wire::utf8(channel);
    out["sessionToConfirmed"] = wire::utf8(sessionToConfirmed);
    out["otp"] = wire::utf8(otp);
    out["partnerCode"] = wire::utf8(partnerCode);
    out["referralCode"] = wire::utf8(referralCode);
    out["campaignId"] = wire::utf8(campaignId);
    putAdjust(out, *this);
    return out;
}

QByteArray StepOneConfirmOTPRequestModel::toJson() const { return wire::dump(toJsonObject()); }

} // namespace ekyc
