/*
 * Stores each lead once, under its ID number, and maps tokens to that number, so byToken takes two
 * lookups and finds nothing if either fails. Issuing a token leaves earlier ones working.
 */
#include "leads.h"

#include <openssl/rand.h>

namespace sandbox {

// Gives two characters for each byte, so randomHex(8) is 16 long; byte 0xAF becomes "af".
std::string randomHex(int bytes)
{
    std::string raw(bytes, '\0');
    RAND_bytes(reinterpret_cast<unsigned char *>(raw.data()), bytes);
    static const char *hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

ojson Lead::toJson() const
{
    return {{"id", id}, {"phone", phone}, {"pid", pid}, {"lastStep", lastStep}, {"type", type},
            {"existingCustomer", existingCustomer}, {"accountNumber", accountNumber},
            {"onlineFeeAmount", onlineFeeAmount}, {"stepFourOne", stepFourOne}, {"stepFourTwo", stepFourTwo},
            {"finish", finish}};
}

Lead &Leads::findOrCreate(const std::string &pid, const std::string &phone)
{
    auto it = m_byPid.find(pid);
    // A known ID number keeps its first phone; the one passed now is ignored.
    if (it != m_byPid.end()) return it->second;
    Lead lead;
    lead.id = m_nextId++;
    lead.pid = pid;
    lead.phone = phone;
    // Map references survive later insertions, so this one holds until clear.
    return m_byPid.emplace(pid, lead).first->second;
}

Lead *Leads::byPid(const std::string &pid)
{
    auto it = m_byPid.find(pid);
    return it == m_byPid.end() ? nullptr : &it->second;
}

Lead *Leads::byToken(const std::string &token)
{
    auto it = m_pidByToken.find(token);
    return it == m_pidByToken.end() ? nullptr : byPid(it->second);
}

std::string Leads::issueToken(const Lead &lead)
{
    // shaped like a JWT so clients treat it as one; the sandbox only compares it
    std::string token = "eyJhbGciOiJIUzI1NiJ9.sbx" + std::to_string(lead.id) + "." + randomHex(16);
    m_pidByToken[token] = lead.pid;
    return token;
}

ojson Leads::toJson() const
{
    ojson list = ojson::array();
    for (const auto &[pid, lead] : m_byPid) list.push_back(lead.toJson());
    return list;
}

// m_nextId is kept, so ids are not reused after clearing.
void Leads::clear()
{
    m_byPid.clear();
    m_pidByToken.clear();
}

} // namespace sandbox
