#pragma once
#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sandbox {

using ojson = nlohmann::ordered_json;

// How the simulated services behave right now. Set at start (--scenario FILE) and changed per test
// through the admin interface; every field can be patched on its own.
struct Scenario {
    std::string otp = "123456";                 // the OTP every registration "sends"
    std::map<std::string, std::string> codes;    // operation -> reply code to force ("register": "LEAD-09")
    std::string leadType;                        // forced lead "type" ("SPECIAL"), "" keeps the recorded one
    std::optional<std::string> lastStep;         // forced recorded step, unset keeps the recorded one
    std::string partnerTokenKey = "sandbox-token-key";
    std::string partnerCsrfToken = "sandbox-csrf-token";
    std::string catalogue = "real";             // "real" or "country"
    std::vector<std::string> existingCustomerPids{"001099000009"};   // known to the core banking (LEAD-09)
    std::string failStatus = "FAIL";            // the "status" of the failures the scenario forces
    std::string idCardKind = "chip";            // "chip" (citizen identity card) or "old" (old ID card)
    std::string cards = "two";                  // the card catalogue: "none", "one", "two" or "three"
    ojson leadPatch = ojson::object();          // merge patch on the data of both lead replies (replaced whole)

    ojson toJson() const;
    // Applies the keys present in the object; unknown keys are an error (with the reason).
    bool patch(const ojson &changes, std::string *error);
};

// A fault injected on one path: a replaced or patched reply, delays, a status.
struct Fault {
    std::string method;        // "" matches any method
    std::string path;          // path without query and without leading slashes; "" matches any
    std::optional<int> status; // replaces the reply's HTTP status
    std::optional<std::string> body;  // replaces the reply body (raw bytes, need not be JSON)
    std::string contentType = "application/json";
    ojson patch;               // JSON merge patch applied to the normal reply (null removes a key)
    std::vector<std::pair<std::string, std::string>> headers;   // added to the reply ("Location" of a redirect)
    std::string framing;       // a reply with broken framing instead (hostile_framing.h); "" for none
    int delayMs = 0;           // before the reply begins
    int bodyDelayMs = 0;       // after the headers and the first bytes of the body
    int times = -1;            // how many requests it applies to; -1 for all

    static std::optional<Fault> fromJson(const ojson &value, std::string *error);
    ojson toJson() const;
};

} // namespace sandbox
