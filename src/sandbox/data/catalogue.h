#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sandbox {

using ojson = nlohmann::ordered_json;

struct Branch {
    std::string name, code, type, address;
};
struct Ward {
    std::string name, code, type;
};
struct District {
    std::string name, code, type;
    std::vector<Ward> wards;
    std::vector<Branch> branches;
};
struct Province {
    std::string name, code, type;
    std::vector<District> districts;
    std::vector<Branch> branches;   // every branch of the province
};

// A real subset of Vietnam's administrative catalogue: all 63 provinces by name and code, with
// districts, wards and bank branches for Hà Nội, Thành phố Hồ Chí Minh and Đà Nẵng, and the
// specimen ID card's fictitious district in Hà Nội.
const std::vector<Province> &realCatalogue();
// A generated catalogue of the country's size (63 provinces, about 700 districts, about 10,600
// wards) with the real province names, for load tests and benchmarks. Deterministic.
const std::vector<Province> &countryCatalogue();

// The "provinceInfos" list as the service writes it; branch lists stay empty without branches.
ojson provinceInfosJson(const std::vector<Province> &provinces, bool withBranches);
// The whole find-all reply body.
std::string catalogueReplyBody(const std::vector<Province> &provinces, bool withBranches,
                               const std::string &path, const std::string &requestId);

} // namespace sandbox
