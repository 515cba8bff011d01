#pragma once

namespace ekyc {

// Counts the OTP resends; past the limit the OTP screen is left under the limit toast.
class OtpResendLimit {
public:
    // False once the resends passed their limit (the OTP screen has then been left).
    virtual bool increaseResendOtpCount() = 0;

protected:
    ~OtpResendLimit() = default;
};

} // namespace ekyc
