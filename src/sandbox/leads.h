#pragma once
#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <string>

namespace sandbox {

using ojson = nlohmann::ordered_json;

// One account application in progress, as the service records it.
struct Lead {
    int id = 0;
    std::string phone, pid;
    std::string lastStep;              // "" until the OTP is confirmed, then "1", "2", "3-1".. "4"
    std::string type;                  // "SPECIAL" once a special number is reserved
    bool existingCustomer = false;     // known to the core banking system (LEAD-09)
    std::string session;               // OTP session waiting for confirmation
    std::string sessionOtp;
    std::string finalSession;          // final OTP session (step four)
    std::string accountNumber, onlineFeeAmount;
    std::string fullName = "NGUYỄN VĂN AN", dob = "15/08/1990", gender = "0";
    std::string issueDate = "10/05/2021", issueLoc = "Cục Cảnh sát quản lý hành chính về trật tự xã hội";
    std::string doe = "15/08/2030";
    ojson stepFourOne = ojson::object();   // the last step 4.1 submission
    ojson stepFourTwo = ojson::object();   // the last step 4.2 submission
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
