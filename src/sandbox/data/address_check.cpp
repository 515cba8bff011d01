/*
 * Checks the residential and current addresses of a step-four body against the province catalogue,
 * walking from province to district to ward and stopping at the first level that does not match.
 * The result is a message naming that level, or an empty string when both addresses hold.
 */
#include "data/address_check.h"

namespace sandbox {
namespace {

std::string text(const ojson &body, const std::string &key)
{
    // A missing key and a non-string value both read as empty.
    return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : "";
}

// "" when the ward lies in the district, and the district in the province.
std::string placeProblem(const ojson &body, const std::string &group, const std::vector<Province> &catalogue)
{
    const std::string province = text(body, group + "ProvinceCode"), district = text(body, group + "DistrictCode"),
                      ward = text(body, group + "WardCode");
    for (const auto &p : catalogue) {
        if (p.code != province) continue;
        for (const auto &d : p.districts) {
            if (d.code != district) continue;
            for (const auto &w : d.wards)
                if (w.code == ward) return "";
            return group + " ward " + ward + " is not in district " + district;
        }
        return group + " district " + district + " is not in province " + province;
    }
    return group + " province " + province + " is not in the catalogue";
}

} // namespace

std::string addressProblem(const ojson &stepFourOne, const std::vector<Province> &catalogue)
{
    if (auto problem = placeProblem(stepFourOne, "residential", catalogue); !problem.empty()) return problem;
    // Only a JSON true counts; the string "true" does not.
    const bool sameAddress = stepFourOne.value("isUseCurAddress", ojson(false)) == true;
    const bool noCurrent = text(stepFourOne, "currentProvinceCode").empty() && text(stepFourOne, "currentDistrictCode").empty()
                           && text(stepFourOne, "currentWardCode").empty();
    // One filled current code is enough to have the whole current address checked, despite the
    // flag.
    if (sameAddress && noCurrent) return "";
    return placeProblem(stepFourOne, "current", catalogue);
}

} // namespace sandbox
