#pragma once

namespace ekyc {

// Counts the OTP resends; past the limit the OTP screen is left under the limit toast.
class OtpResendLimit {
public:
    // False once the resends passed their limit (the OTP screen has then been left).
    virtual bool increaseResendOtpCount() = 0;
    // A new code was sent for another confirmation (the final one after step one's): its wrong
    // codes and resends are counted from zero, so it gets the same tries as the first.
    virtual void startNewOtp() = 0;

protected:
    ~OtpResendLimit() = default;
};

} // namespace ekyc
