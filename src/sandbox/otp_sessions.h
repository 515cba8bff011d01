#pragma once
#include <string>
#include <vector>

namespace sandbox {

// The OTP sessions of one purpose (registration or the final confirmation) of one lead.
//
// Every session issued since the last successful confirmation stays open: a client that resends
// the OTP may keep confirming with the session of its first registration, as the module does.
// The session that confirmed stays valid for a repeat of the same confirmation, so a client whose
// reply was lost on the way can ask again and gets the same answer. Issuing a new session ends
// that repeat window.
class OtpSessions {
public:
    enum class Check { unknownSession, wrongOtp, fresh, repeat };

    // A new open session; otp becomes the code every open session expects (the latest one sent).
    std::string issue(const std::string &otp);
    Check check(const std::string &session, const std::string &otp) const;
    // A fresh confirmation of session succeeded: the open sessions close, session may repeat.
    void confirm(const std::string &session);
    bool hasOpen() const { return !m_open.empty(); }

private:
    std::vector<std::string> m_open;
    std::string m_otp;
    std::string m_confirmed, m_confirmedOtp;
};

} // namespace sandbox
