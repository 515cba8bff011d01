/*
 * Tracks OTP sessions: issuing adds one and replaces the code for all open ones, and confirming
 * closes them all but remembers the confirmed pair.
 */
#include "otp_sessions.h"

#include "leads.h"

#include <algorithm>

namespace sandbox {

std::string OtpSessions::issue(const std::string &otp)
{
    std::string session = randomHex(12);
    m_open.push_back(session);
    m_otp = otp;
    m_confirmed.clear();
    m_confirmedOtp.clear();
    return session;
}

OtpSessions::Check OtpSessions::check(const std::string &session, const std::string &otp) const
{
    // Tested before m_open, which confirm has emptied; otherwise a repeated confirmation would
    // look like an unknown session.
    if (!session.empty() && session == m_confirmed) return otp == m_confirmedOtp ? Check::repeat : Check::wrongOtp;
    if (session.empty() || std::find(m_open.begin(), m_open.end(), session) == m_open.end())
        return Check::unknownSession;
    return otp == m_otp ? Check::fresh : Check::wrongOtp;
}

void OtpSessions::confirm(const std::string &session)
{
    m_confirmed = session;
    m_confirmedOtp = m_otp;
    m_open.clear();
}

} // namespace sandbox
