// Step four reads of the account-opening service: the lead as steps 4.1 and 4.2 see it (the
// customer's details from the specimen ID card read in step three), referrers, cards and the
// address catalogue.
#include "data/catalogue.h"
#include "data/reference_data.h"
#include "data/specimen_card.h"
#include "reply_codes.h"
#include "request_checks.h"
#include "sandbox.h"

namespace sandbox {
namespace {

// A text of a step's submission, or the fallback when the customer has not sent that step yet.
std::string sent(const ojson &submission, const char *key, const std::string &fallback)
{
    // contains must come first, because operator[] on a const object requires the key to exist. A
    // number or null gives the fallback, but an empty text counts as sent: {"uses": ""} yields ""
    // and not the fallback.
    return submission.contains(key) && submission[key].is_string() ? submission[key].get<std::string>() : fallback;
}

// Unlike sent, this does not check the type: whatever JSON value the customer submitted, null
// included, goes back unchanged. The fallback is JSON too, so a caller can pass true, false or
// nullptr.
ojson sentFlag(const ojson &submission, const char *key, const ojson &fallback)
{
    return submission.contains(key) ? submission[key] : fallback;
}

// The permanent address: as the customer confirmed it in step 4.1, else as read from the card.
void putResidentialAddress(ojson &data, const ojson &stepFourOne)
{
    // Each field falls back on its own, so a submission holding only residentialWard is answered
    // with that ward beside the street and province of the card.
    const SpecimenCard &card = specimenCard();
    data["residentialAddress"] = sent(stepFourOne, "residentialAddress", card.street);
    data["residentialWard"] = sent(stepFourOne, "residentialWard", card.ward);
    data["residentialWardCode"] = sent(stepFourOne, "residentialWardCode", card.wardCode);
    data["residentialDistrict"] = sent(stepFourOne, "residentialDistrict", card.district);
    data["residentialDistrictCode"] = sent(stepFourOne, "residentialDistrictCode", card.districtCode);
    data["residentialProvince"] = sent(stepFourOne, "residentialProvince", card.province);
    data["residentialProvinceCode"] = sent(stepFourOne, "residentialProvinceCode", card.provinceCode);
}

// The card is no fallback here: a part the customer has not sent stays an empty text. The keys are
// the same in the submission and the reply, which is why one loop can copy them.
void putCurrentAddress(ojson &data, const ojson &stepFourOne)
{
    for (const char *key : {"currentAddress", "currentWard", "currentWardCode", "currentDistrict",
                            "currentDistrictCode", "currentProvince", "currentProvinceCode"})
        data[key] = sent(stepFourOne, key, "");
}

} // namespace

// Builds the reply in layers: card and lead values first, then what step 4.1 submitted, then the
// scenario's patch. A forced failure returns before any of it is built.
Reply Sandbox::leadInfo41(const std::string &path, const Lead &lead)
{
    if (auto forced = forcedFailure("getLead", path)) return *forced;
    const SpecimenCard &card = specimenCard();
    const ojson &s = lead.stepFourOne;
    // Taken once, so createdDate and updatedDate in one reply are equal.
    const std::string now = timestamp();
    ojson data{{"id", lead.id}, {"lastStepName", "STEP_" + lead.lastStep}, {"type", leadType(lead)},
               {"channel", "MOBILE_TKA"}, {"isEtb", lead.existingCustomer ? "true" : "false"}, {"daoSale", ""},
               {"t24FullName", card.fullName}, {"status", "PROCESSING"}, {"phone", lead.phone}, {"pid", lead.pid},
               {"email", sent(lead.stepFourTwo, "emailRegisterOmbra", "")}, {"dob", card.dob},
               {"gender", sent(s, "gender", card.gender())}, {"fullName", card.fullName}};
    putResidentialAddress(data, s);
    putCurrentAddress(data, s);
    data["isUSCitizen"] = sentFlag(s, "isUSCitizen", false);
    data["isUseCurAddress"] = sentFlag(s, "isUseCurAddress", true);
    data["uses"] = sent(s, "uses", "");
    data["createdDate"] = now;
    data["updatedDate"] = now;
    data["pidIssueDate"] = card.issueDate;
    data["pidIssueLoc"] = card.issuer;
    // Must stay last so that the scenario can override any field set above. By JSON merge patch
    // rules a null removes its key, so {"email": null} drops email, while an empty object changes
    // nothing.
    data.merge_patch(m_scenario.leadPatch);
    return success(path, data);
}

// Layered like leadInfo41, but it reads both submissions: addresses, gender and uses come from
// step 4.1, card delivery and registration from step 4.2. It has its own fault name, so the two
// reads can be made to fail separately.
Reply Sandbox::leadInfo42(const std::string &path, const Lead &lead)
{
    if (auto forced = forcedFailure("leadInfo", path)) return *forced;
    const SpecimenCard &card = specimenCard();
    const ojson &one = lead.stepFourOne;
    const ojson &two = lead.stepFourTwo;
    const std::string now = timestamp();
    // The id is a text here and a number in leadInfo41: the first lead is "1001" in this reply and
    // 1001 in the other.
    ojson data{
        {"id", std::to_string(lead.id)}, {"lastStepName", "STEP_" + lead.lastStep}, {"lastStepCode", lead.lastStep},
        {"type", leadType(lead)}, {"isEtb", lead.existingCustomer ? "true" : "false"}, {"status", "PROCESSING"},
        {"kycStatus", "PASSED"}, {"kycStatusCreateDate", now}, {"kss1Status", "PASSED"}, {"kss2Status", "PASSED"},
        {"phone", lead.phone}, {"pid", lead.pid}, {"email", sent(two, "emailRegisterOmbra", "")}, {"dob", card.dob},
        {"gender", sent(one, "gender", card.gender())}, {"fullName", card.fullName}};
    putResidentialAddress(data, one);
    putCurrentAddress(data, one);
    data["createdDate"] = now;
    data["updatedDate"] = now;
    data["accountNumber"] = lead.accountNumber;
    data["caStatus"] = "";
    // Derived from the lead's id, so repeated reads agree: lead 1001 gives "AL1001".
    data["alCode"] = "AL" + std::to_string(lead.id);
    for (const char *key : {"receiveAtHomeProvince", "receiveAtHomeProvinceCode", "receiveAtHomeDistrict",
                            "receiveAtHomeDistrictCode", "receiveAtHomeWards", "receiveAtHomeWardsCode",
                            "receiveAtHomeDetail", "receiveCardBranchCode"})
        data[key] = sent(two, key, "");
    // The nullptr fallback becomes a JSON null, which tells "not answered yet" apart from a
    // submitted false.
    data["isRegisterCard"] = sentFlag(two, "isRegisterCard", nullptr);
    data["isReceiveAtHome"] = sentFlag(two, "isReceiveAtHome", true);
    data["cardRegister"] = sent(two, "cardRegister", "");
    data["userNameRegisterOmbra"] = sent(two, "userNameRegisterOmbra", "");
    data["emailRegisterOmbra"] = sent(two, "emailRegisterOmbra", "");
    data["daoCode"] = sent(two, "daoCode", "");
    data["introducer"] = "";
    data["secretQuestion"] = sent(two, "secretQuestion", "SQM");
    data["answerQuestion"] = sent(two, "answerQuestion", "");
    data["isTKAEmailExist"] = "false";
    // A JSON boolean, whereas isEtb above sends the same flag as the text "true" or "false".
    data["isTKAUserNamelExist"] = lead.existingCustomer;
    data["isCanRegisterCardVirtual"] = true;
    data["nameInCard"] = card.nameWithoutMarks;
    data["isRegisterCardVirtual"] = sentFlag(two, "isRegisterCardVirtual", nullptr);
    data["onlineFeeAmount"] = lead.onlineFeeAmount;
    data["feeCurrency"] = "VND";
    data["uses"] = sent(one, "uses", "");
    for (const char *key : {"receiveCardBranchProvince", "receiveCardBranchProvinceCode", "receiveCardBranchDistrict",
                            "receiveCardBranchDistrictCode", "receiveCardBranchName", "receiveCardBranchAddress"})
        data[key] = sent(two, key, "");
    data["companyCif"] = "";
    data["isUseCurAddress"] = sentFlag(one, "isUseCurAddress", false);
    data["pidIssueDate"] = card.issueDate;
    data["pidIssueLoc"] = card.issuer;
    // Applied after every field is set, as in leadInfo41, so one leadPatch changes both reads.
    data.merge_patch(m_scenario.leadPatch);
    return success(path, data);
}

Reply Sandbox::daoInfo(const httplib::Request &request, const std::string &path)
{
    // Two tests are needed: the count refuses a missing or repeated daoNumber, and the size
    // refuses an additional name, as in daoNumber=1&x=2.
    if (request.get_param_value_count("daoNumber") != 1 || request.params.size() != 1)
        return badRequest(path, "exactly one query value \"daoNumber\" is expected");
    if (auto forced = forcedFailure("daoInfo", path)) return *forced;
    const auto code = request.get_param_value("daoNumber");
    const auto &all = referrers();
    // The index is kept because the reply's id is built from it: the third referrer gets 7002, so
    // reordering the list changes the ids.
    for (size_t i = 0; i < all.size(); ++i) {
        const Referrer &r = all[i];
        if (r.code == code)
            return success(path, {{"id", 7000 + int(i)}, {"name", r.name}, {"area", r.area},
                                  {"deliveryPoint", r.deliveryPoint}, {"deptLevel", r.deptLevel},
                                  {"deptParent", r.deptParent}, {"misId", r.misId}, {"HHCompany", "Tavrin"},
                                  {"HHBName", r.deliveryPoint}, {"LDCoCode", "VN0010001"}});
    }
    // Reached only when no referrer has the code; the first match returns from inside the loop.
    return failure(path, "DAO-01", failureMessage("daoInfo", "DAO-01"));
}

Reply Sandbox::cardInfo(const std::string &path)
{
    if (auto forced = forcedFailure("cardInfo", path)) return *forced;
    const std::string &offer = m_scenario.cards;
    // Any offer other than "none", "one" or "two" means three cards. It is an upper limit: a
    // shorter catalogue simply gives fewer.
    const size_t count = offer == "none" ? 0 : offer == "one" ? 1 : offer == "two" ? 2 : 3;
    ojson cards = ojson::array();
    // Takes cards from the front of the catalogue. With "two", the size reaches 2 after the second
    // card and the rest are passed over.
    for (const auto &card : cardCatalogue())
        if (cards.size() < count) cards.push_back(card);
    return success(path, {{"cards", cards}});
}

// Takes the lock itself, and only for the part that reads the scenario.
Reply Sandbox::provinces(const httplib::Request &request, const std::string &path)
{
    // A missing parameter reads as an empty text, so it is refused like any other value that is
    // not true or false.
    const auto hasBranch = request.get_param_value("hasBranch");
    if (hasBranch != "true" && hasBranch != "false") return badRequest(path, "hasBranch must be true or false");
    bool country = false;
    {
        // Covers both the forced failure and the read of m_scenario. The choice is copied into
        // country, so nothing after this block needs the scenario again.
        std::lock_guard lock(m_mutex);
        if (auto forced = forcedFailure("provinces", path)) return *forced;
        country = m_scenario.catalogue == "country";
    }
    // the country-size catalogue takes a while to write: not under the lock
    const auto &catalogue = country ? countryCatalogue() : realCatalogue();
    // The body is already finished text, so the reply is put together here and not through success
    // as in the other reads.
    return {200, catalogueReplyBody(catalogue, hasBranch == "true", path, randomHex(8)), "application/json", true};
}

} // namespace sandbox
