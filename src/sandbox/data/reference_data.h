#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sandbox {

using ojson = nlohmann::ordered_json;

// Every debit card the service can offer, as the card catalogue lists them ("cards"); the
// scenario decides how many of them are on offer.
ojson cardCatalogue();

// One offered special number: account, fees (decimal texts) and its group code.
struct SpecialNumber {
    std::string account, onlineFee, offlineFee;
    double vat;
    std::string vipCode;
};
// The length groups a search range covers ("3-6" covers vip3 to vip6; vip3 holds 3 and 4 digits).
std::vector<int> groupsOfRange(const std::string &range);
// Offered numbers of length group N ending with the suffix; none when the suffix cannot fit.
std::vector<SpecialNumber> specialNumbers(int group, const std::string &suffix);

// Referrers (DAO codes) and their names.
struct Referrer {
    std::string code, name, area, deliveryPoint, deptLevel, deptParent, misId;
};
const std::vector<Referrer> &referrers();

} // namespace sandbox
