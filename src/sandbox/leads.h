#pragma once
#include "otp_sessions.h"

#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <string>

namespace sandbox {

using ojson = nlohmann::ordered_json;

// One account application in progress, as the service records it. The customer's own details
// (name, birth date, addresses) are those of the specimen ID card the simulated camera shows.
struct Lead {
    int id = 0;
    std::string phone, pid;
    std::string lastStep;              // "" until the OTP is confirmed, then "1", "2", "3-1".. "4"
    std::string type;                  // "SPECIAL" once a special number is reserved
    bool existingCustomer = false;     // known to the core banking system (LEAD-09)
    OtpSessions registration;          // the step-one OTP
    OtpSessions finalOtp;              // the final OTP of step four
    std::string accountNumber, onlineFeeAmount;
    ojson stepFourOne = ojson::object();   // the last step 4.1 submission
    ojson stepFourTwo = ojson::object();   // the last step 4.2 submission
    ojson finish;                          // the data of the final reply once the account is open
    ojson toJson() const;
};

// The leads by ID number and the bearer tokens issued for them. Not thread-safe: the sandbox
// holds its lock around every use.
class Leads {
public:
    Lead &findOrCreate(const std::string &pid, const std::string &phone);
    Lead *byPid(const std::string &pid);
    Lead *byToken(const std::string &token);
    std::string issueToken(const Lead &lead);
    ojson toJson() const;
    void clear();

private:
    std::map<std::string, Lead> m_byPid;
    std::map<std::string, std::string> m_pidByToken;
    int m_nextId = 1001;
};

std::string randomHex(int bytes);

} // namespace sandbox
