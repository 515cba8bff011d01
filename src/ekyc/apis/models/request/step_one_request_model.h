#pragma once
#include "apis/models/json_fields.h"

namespace ekyc {

// Registration and phone change. Every value is a text; the keys go on the wire in this order.
struct StepOneRequestModel {
    QString phone;
    QString pid;
    QString channel;        // "MOBILE_TKA/ios" or "MOBILE_TKA/android"
    QString partnerCode;
    QString referralCode;
    QString campaignId;
    QString adjustAdid;
    QString adjustNetworkName;
    QString adjustCampaignName;
    QString adjustTrackerName;
    QString adjustAdgroupName;
    QString adjustCreativeName;

    ojson toJsonObject() const;
    QByteArray toJson() const;   // the body's JSON text
};

// The step-one OTP confirmation: the registration's keys with the session and the OTP after
// "channel".
struct StepOneConfirmOTPRequestModel {
    QString phone;
    QString pid;
    QString channel;
    QString sessionToConfirmed;
    QString otp;
    QString partnerCode;
    QString referralCode;
    QString campaignId;
    QString adjustAdid;
    QString adjustNetworkName;
    QString adjustCampaignName;
    QString adjustTrackerName;
    QString adjustAdgroupName;
    QString adjustCreativeName;

    ojson toJsonObject() const;
    QByteArray toJson() const;
};

} // namespace ekyc
