/*
 * Turns the scenario and the injected faults into JSON and back, checking what comes in.
 * Scenario::patch changes the existing object as it reads, while Fault::fromJson fills a new fault
 * and hands it out only when every key was accepted. Both report a refusal through the error
 * string, and both catch the JSON library's type exceptions, so the code in between can call get
 * without testing types first.
 */
#include "scenario.h"

#include "hostile_framing.h"
#include "reply_codes.h"

#include <algorithm>
#include <cstdlib>

namespace sandbox {

ojson Scenario::toJson() const
{
    ojson out;
    out["otp"] = otp;
    // Set to an empty object first, because a default ojson is null and patchCodes refuses
    // anything but an object.
    out["codes"] = ojson::object();
    for (const auto &[op, code] : codes) out["codes"][op] = code;
    out["leadType"] = leadType;
    // Null stands for an unset step, and patch reads null back as unset, so the value survives a
    // round trip.
    out["lastStep"] = lastStep ? ojson(*lastStep) : ojson(nullptr);
    out["partnerTokenKey"] = partnerTokenKey;
    out["partnerCsrfToken"] = partnerCsrfToken;
    out["catalogue"] = catalogue;
    out["existingCustomerPids"] = existingCustomerPids;
    out["failStatus"] = failStatus;
    out["idCardKind"] = idCardKind;
    out["cards"] = cards;
    out["leadPatch"] = leadPatch;
    return out;
}

namespace {

// A text value that must be one of the choices; the reason otherwise.
bool oneOf(const ojson &value, std::initializer_list<const char *> choices, const std::string &key,
           std::string *out, std::string *error)
{
    // A value that is not a string throws here and is caught in patch. out is written only on a
    // match, so a refused choice leaves the old one standing.
    const auto text = value.get<std::string>();
    for (const char *choice : choices)
        if (text == choice) {
            *out = text;
            return true;
        }
    *error = key + " cannot be \"" + text + "\"";
    return false;
}

// strtol stops at the first character it cannot use, so the text passes when that is the final
// null: "-12" does, "12a" stops at the "a". Empty text also stops at the null and needs its own
// test. Only the form counts, the number itself is dropped.
bool isInteger(const std::string &text)
{
    char *end = nullptr;
    std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0';
}

// Merges into the forced codes instead of replacing them. With codes forced for two operations, a
// change that gives null for one of them removes that one and keeps the other.
bool patchCodes(std::map<std::string, std::string> &codes, const ojson &changes, std::string *error)
{
    if (!changes.is_object()) {
        *error = "codes must be an object";
        return false;
    }
    for (auto c = changes.begin(); c != changes.end(); ++c) {
        const auto &operations = forceableOperations();
        // The name is checked before the value, so even a null for an unknown operation is an
        // error and a misspelt name is noticed.
        if (std::find(operations.begin(), operations.end(), c.key()) == operations.end()) {
            *error = "no operation " + c.key() + " can have its code forced";
            return false;
        }
        // Has to come before get, which throws on null.
        if (c->is_null()) {
            codes.erase(c.key());
            continue;
        }
        const auto code = c->get<std::string>();
        if (isPartnerOperation(c.key()) && !isInteger(code)) {
            *error = "the partner service's codes are whole numbers, not \"" + code + "\"";
            return false;
        }
        codes[c.key()] = code;
    }
    return true;
}

} // namespace

// Each accepted key is written at once, so when a later key is refused the earlier ones stay
// changed. An empty object changes nothing and succeeds.
bool Scenario::patch(const ojson &changes, std::string *error)
{
    if (!changes.is_object()) {
        *error = "the scenario must be a JSON object";
        return false;
    }
    try {
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            const auto &key = it.key();
            const auto &value = it.value();
            bool ok = true;
            // ok turns false only through the helpers, which have already set the error; the plain
            // fields report a wrong type by throwing.
            if (key == "otp") otp = value.get<std::string>();
            else if (key == "codes") ok = patchCodes(codes, value, error);
            else if (key == "leadType") leadType = value.get<std::string>();
            else if (key == "lastStep") lastStep = value.is_null() ? std::nullopt : std::optional(value.get<std::string>());
            else if (key == "partnerTokenKey") partnerTokenKey = value.get<std::string>();
            else if (key == "partnerCsrfToken") partnerCsrfToken = value.get<std::string>();
            else if (key == "catalogue") ok = oneOf(value, {"real", "country"}, key, &catalogue, error);
            else if (key == "existingCustomerPids") existingCustomerPids = value.get<std::vector<std::string>>();
            else if (key == "failStatus") failStatus = value.get<std::string>();
            else if (key == "idCardKind") ok = oneOf(value, {"chip", "old"}, key, &idCardKind, error);
            else if (key == "cards") ok = oneOf(value, {"none", "one", "two", "three"}, key, &cards, error);
            else if (key == "leadPatch") {
                if (!value.is_object()) {
                    *error = "leadPatch must be an object";
                    return false;
                }
                leadPatch = value;
            } else {
                *error = "unknown scenario key: " + key;
                return false;
            }
            if (!ok) return false;
        }
    } catch (const nlohmann::json::exception &e) {
        *error = std::string("wrong value type in scenario: ") + e.what();
        return false;
    }
    return true;
}

std::optional<Fault> Fault::fromJson(const ojson &value, std::string *error)
{
    if (!value.is_object()) {
        *error = "a fault must be a JSON object";
        return std::nullopt;
    }
    Fault fault;
    try {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const auto &key = it.key();
            const auto &v = it.value();
            if (key == "method") fault.method = v.get<std::string>();
            else if (key == "path") {
                fault.path = v.get<std::string>();
                // Drops all leading slashes: "//a/b" becomes "a/b". For a path of slashes alone
                // the search gives npos, so everything is erased and the fault matches any path.
                fault.path.erase(0, fault.path.find_first_not_of('/'));
            } else if (key == "status") fault.status = v.get<int>();
            else if (key == "body") fault.body = v.get<std::string>();
            else if (key == "contentType") fault.contentType = v.get<std::string>();
            else if (key == "patch") fault.patch = v;
            else if (key == "delayMs") fault.delayMs = v.get<int>();
            else if (key == "bodyDelayMs") fault.bodyDelayMs = v.get<int>();
            else if (key == "times") fault.times = v.get<int>();
            else if (key == "framing") {
                fault.framing = v.get<std::string>();
                if (!framing::known(fault.framing)) {
                    *error = "unknown framing: " + fault.framing;
                    return std::nullopt;
                }
            } else if (key == "headers") {
                if (!v.is_object()) {
                    *error = "fault headers must be an object";
                    return std::nullopt;
                }
                for (auto h = v.begin(); h != v.end(); ++h) {
                    const std::string text = h.value().get<std::string>();
                    // a header of the reply is one line
                    if (text.find_first_of("\r\n") != std::string::npos || h.key().find_first_of("\r\n: ") != std::string::npos) {
                        *error = "a fault header must be one line: " + h.key();
                        return std::nullopt;
                    }
                    // ojson keeps insertion order, so the headers are stored in the order the JSON
                    // gave them.
                    fault.headers.emplace_back(h.key(), text);
                }
            }
            else {
                *error = "unknown fault key: " + key;
                return std::nullopt;
            }
        }
    } catch (const nlohmann::json::exception &e) {
        *error = std::string("wrong value type in fault: ") + e.what();
        return std::nullopt;
    }
    return fault;
}

ojson Fault::toJson() const
{
    ojson out{{"method", method}, {"path", path}};
    // Null marks a part of the reply the fault leaves alone. That differs from an empty body,
    // which replaces the reply's body with nothing.
    out["status"] = status ? ojson(*status) : ojson(nullptr);
    out["body"] = body ? ojson(*body) : ojson(nullptr);
    out["contentType"] = contentType;
    out["patch"] = patch;
    out["delayMs"] = delayMs;
    out["bodyDelayMs"] = bodyDelayMs;
    out["times"] = times;
    ojson shownHeaders = ojson::object();
    for (const auto &[name, value] : headers) shownHeaders[name] = value;
    out["headers"] = shownHeaders;
    out["framing"] = framing;
    return out;
}

} // namespace sandbox
