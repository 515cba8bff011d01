#include "scenario.h"

namespace sandbox {

ojson Scenario::toJson() const
{
    ojson out;
    out["otp"] = otp;
    out["codes"] = ojson::object();
    for (const auto &[op, code] : codes) out["codes"][op] = code;
    out["leadType"] = leadType;
    out["lastStep"] = lastStep ? ojson(*lastStep) : ojson(nullptr);
    out["partnerTokenKey"] = partnerTokenKey;
    out["partnerCsrfToken"] = partnerCsrfToken;
    out["catalogue"] = catalogue;
    out["existingCustomerPids"] = existingCustomerPids;
    return out;
}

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
            if (key == "otp") otp = value.get<std::string>();
            else if (key == "codes") {
                for (auto c = value.begin(); c != value.end(); ++c) {
                    if (c->is_null()) codes.erase(c.key());
                    else codes[c.key()] = c->get<std::string>();
                }
            } else if (key == "leadType") leadType = value.get<std::string>();
            else if (key == "lastStep") lastStep = value.is_null() ? std::nullopt : std::optional(value.get<std::string>());
            else if (key == "partnerTokenKey") partnerTokenKey = value.get<std::string>();
            else if (key == "partnerCsrfToken") partnerCsrfToken = value.get<std::string>();
            else if (key == "catalogue") {
                const auto name = value.get<std::string>();
                if (name != "real" && name != "country") {
                    *error = "catalogue must be \"real\" or \"country\"";
                    return false;
                }
                catalogue = name;
            } else if (key == "existingCustomerPids") existingCustomerPids = value.get<std::vector<std::string>>();
            else {
                *error = "unknown scenario key: " + key;
                return false;
            }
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
                fault.path.erase(0, fault.path.find_first_not_of('/'));
            } else if (key == "status") fault.status = v.get<int>();
            else if (key == "body") fault.body = v.get<std::string>();
            else if (key == "contentType") fault.contentType = v.get<std::string>();
            else if (key == "patch") fault.patch = v;
            else if (key == "delayMs") fault.delayMs = v.get<int>();
            else if (key == "bodyDelayMs") fault.bodyDelayMs = v.get<int>();
            else if (key == "times") fault.times = v.get<int>();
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
    out["status"] = status ? ojson(*status) : ojson(nullptr);
    out["body"] = body ? ojson(*body) : ojson(nullptr);
    out["contentType"] = contentType;
    out["patch"] = patch;
    out["delayMs"] = delayMs;
    out["bodyDelayMs"] = bodyDelayMs;
    out["times"] = times;
    return out;
}

} // namespace sandbox
