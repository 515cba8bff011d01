/*
 * Builds two in-memory address catalogues, provinces that hold districts that hold wards and
 * branches, and turns such a catalogue into reply JSON. realCatalogue starts from a shared
 * province table and replaces the entries that buildRealDetail covers, while countryCatalogue
 * generates districts, wards and branches from running counters. Both pass their provinces through
 * addSpecimenDistrict before storing them. A catalogue is built on the first call and kept for the
 * life of the program, so callers share one constant object. catalogueReplyBody wraps
 * provinceInfosJson, which walks the tree from the top and calls branchesJson only when branches
 * are wanted.
 */
#include "data/catalogue.h"

#include "data/specimen_card.h"

#include <array>

namespace sandbox {
namespace {

// The specimen ID card's district joins its province, with its branch.
void addSpecimenDistrict(Province &province)
{
    // Provinces other than the card's pass through unchanged, so a builder can call this for its
    // whole list. The card's province code is 01, so Hà Nội gains the district.
    if (province.code != specimenCard().provinceCode) return;
    District district = specimenDistrict();
    // The branches are copied before the district is moved from below; in the other order this
    // would read an emptied object.
    province.branches.insert(province.branches.end(), district.branches.begin(), district.branches.end());
    province.districts.push_back(std::move(district));
}

// The 63 provinces by national code, in catalogue order.
struct ProvinceName {
    const char *code, *name, *type;
};
// The size is fixed at 63. With fewer rows the remainder would hold null pointers, from which the
// builders would construct strings, so change size and rows together. Row positions matter too:
// countryCatalogue derives district codes and ward counts from them.
constexpr std::array<ProvinceName, 63> kProvinceNames{{
    {"01", "Hà Nội", "Thành phố Trung ương"}, {"02", "Hà Giang", "Tỉnh"}, {"04", "Cao Bằng", "Tỉnh"},
    {"06", "Bắc Kạn", "Tỉnh"}, {"08", "Tuyên Quang", "Tỉnh"}, {"10", "Lào Cai", "Tỉnh"},
    {"11", "Điện Biên", "Tỉnh"}, {"12", "Lai Châu", "Tỉnh"}, {"14", "Sơn La", "Tỉnh"},
    {"15", "Yên Bái", "Tỉnh"}, {"17", "Hoà Bình", "Tỉnh"}, {"19", "Thái Nguyên", "Tỉnh"},
    {"20", "Lạng Sơn", "Tỉnh"}, {"22", "Quảng Ninh", "Tỉnh"}, {"24", "Bắc Giang", "Tỉnh"},
    {"25", "Phú Thọ", "Tỉnh"}, {"26", "Vĩnh Phúc", "Tỉnh"}, {"27", "Bắc Ninh", "Tỉnh"},
    {"30", "Hải Dương", "Tỉnh"}, {"31", "Hải Phòng", "Thành phố Trung ương"}, {"33", "Hưng Yên", "Tỉnh"},
    {"34", "Thái Bình", "Tỉnh"}, {"35", "Hà Nam", "Tỉnh"}, {"36", "Nam Định", "Tỉnh"},
    {"37", "Ninh Bình", "Tỉnh"}, {"38", "Thanh Hóa", "Tỉnh"}, {"40", "Nghệ An", "Tỉnh"},
    {"42", "Hà Tĩnh", "Tỉnh"}, {"44", "Quảng Bình", "Tỉnh"}, {"45", "Quảng Trị", "Tỉnh"},
    {"46", "Thừa Thiên Huế", "Tỉnh"}, {"48", "Đà Nẵng", "Thành phố Trung ương"}, {"49", "Quảng Nam", "Tỉnh"},
    {"51", "Quảng Ngãi", "Tỉnh"}, {"52", "Bình Định", "Tỉnh"}, {"54", "Phú Yên", "Tỉnh"},
    {"56", "Khánh Hòa", "Tỉnh"}, {"58", "Ninh Thuận", "Tỉnh"}, {"60", "Bình Thuận", "Tỉnh"},
    {"62", "Kon Tum", "Tỉnh"}, {"64", "Gia Lai", "Tỉnh"}, {"66", "Đắk Lắk", "Tỉnh"},
    {"67", "Đắk Nông", "Tỉnh"}, {"68", "Lâm Đồng", "Tỉnh"}, {"70", "Bình Phước", "Tỉnh"},
    {"72", "Tây Ninh", "Tỉnh"}, {"74", "Bình Dương", "Tỉnh"}, {"75", "Đồng Nai", "Tỉnh"},
    {"77", "Bà Rịa - Vũng Tàu", "Tỉnh"}, {"79", "Thành phố Hồ Chí Minh", "Thành phố Trung ương"},
    {"80", "Long An", "Tỉnh"}, {"82", "Tiền Giang", "Tỉnh"}, {"83", "Bến Tre", "Tỉnh"},
    {"84", "Trà Vinh", "Tỉnh"}, {"86", "Vĩnh Long", "Tỉnh"}, {"87", "Đồng Tháp", "Tỉnh"},
    {"89", "An Giang", "Tỉnh"}, {"91", "Kiên Giang", "Tỉnh"}, {"92", "Cần Thơ", "Thành phố Trung ương"},
    {"93", "Hậu Giang", "Tỉnh"}, {"94", "Sóc Trăng", "Tỉnh"}, {"95", "Bạc Liêu", "Tỉnh"},
    {"96", "Cà Mau", "Tỉnh"},
}};

// Pads with zeros on the left and never cuts: padded(7, 3) gives "007", and a number wider than
// the width comes back whole.
std::string padded(int value, int width)
{
    std::string text = std::to_string(value);
    // The width is compared first because the subtraction is unsigned and would wrap round to a
    // huge count for a wide number.
    return std::string(width > int(text.size()) ? width - text.size() : 0, '0') + text;
}

ojson branchesJson(const std::vector<Branch> &branches)
{
    // Starting from an explicit array makes an empty branch list come out as [] rather than null.
    ojson list = ojson::array();
    for (const auto &b : branches)
        list.push_back({{"branchName", b.name}, {"branchCode", b.code}, {"branchType", b.type},
                        {"branchAddress", b.address}});
    return list;
}

} // namespace

// Declared in catalogue_real.cpp.
std::vector<Province> buildRealDetail();

const std::vector<Province> &realCatalogue()
{
    // A local static is initialised once, even if several threads make the first call together.
    static const std::vector<Province> catalogue = [] {
        std::vector<Province> detailed = buildRealDetail();
        std::vector<Province> all;
        for (const auto &p : kProvinceNames) {
            Province province{p.name, p.code, p.type, {}, {}};
            // Matching is by code. A province without detail keeps its empty district and branch
            // lists.
            for (const auto &d : detailed)
                if (d.code == p.code) province = d;
            // This must follow the replacement above, which overwrites the whole province and
            // would drop the specimen district.
            addSpecimenDistrict(province);
            all.push_back(province);
        }
        return all;
    }();
    return catalogue;
}

const std::vector<Province> &countryCatalogue()
{
    // 63 provinces x 11 districts = 693 districts; 15 or 16 wards each = 10,626 wards; plus the
    // specimen card's district with its one ward.
    static const std::vector<Province> catalogue = [] {
        std::vector<Province> all;
        // The counters run on across provinces, so codes do not repeat: districts get 001 to 693,
        // wards 00001 to 10626, branches VN0001 to VN0126. The specimen's 999, 99901 and VN1999
        // lie outside these ranges.
        int districtNo = 1, wardNo = 1, branchNo = 1;
        for (std::size_t pi = 0; pi < kProvinceNames.size(); ++pi) {
            const auto &p = kProvinceNames[pi];
            Province province{p.name, p.code, p.type, {}, {}};
            for (int di = 0; di < 11; ++di, ++districtNo) {
                const bool urban = di < 4;
                District district{(urban ? "Quận " : "Huyện ") + std::to_string(di + 1) + " " + p.name,
                                  padded(districtNo, 3), urban ? "Quận" : "Huyện", {}, {}};
                // The expression numbers the districts from 0 to 692. The 231 multiples of 3 get a
                // sixteenth ward, so 693 * 15 + 231 = 10626.
                const int wards = ((pi * 11 + di) % 3 == 0) ? 16 : 15;
                for (int wi = 0; wi < wards; ++wi, ++wardNo)
                    district.wards.push_back({(urban ? "Phường " : "Xã ") + std::to_string(wi + 1) + " " +
                                                  district.name,
                                              padded(wardNo, 5), urban ? "Phường" : "Xã"});
                if (di < 2) {
                    Branch branch{"Tavrin " + district.name, "VN" + padded(branchNo++, 4), "PGD",
                                  std::to_string(10 + di) + " Đường Trần Hưng Đạo, " + district.name + ", " + p.name};
                    // District and province hold separate copies, so a later change to one would
                    // not reach the other.
                    district.branches.push_back(branch);
                    province.branches.push_back(branch);
                }
                province.districts.push_back(std::move(district));
            }
            addSpecimenDistrict(province);
            all.push_back(std::move(province));
        }
        return all;
    }();
    return catalogue;
}

ojson provinceInfosJson(const std::vector<Province> &provinces, bool withBranches)
{
    ojson list = ojson::array();
    for (const auto &p : provinces) {
        ojson districts = ojson::array();
        for (const auto &d : p.districts) {
            ojson wards = ojson::array();
            // The ward id joins both codes, for example 001-00001.
            for (const auto &w : d.wards)
                wards.push_back({{"wardName", w.name}, {"wardCode", w.code}, {"wardType", w.type},
                                 {"wardId", d.code + "-" + w.code}});
            districts.push_back({{"districtName", d.name}, {"districtCode", d.code}, {"districtType", d.type},
                                 {"wardsInfos", std::move(wards)},
                                 {"branchInfos", withBranches ? branchesJson(d.branches) : ojson::array()}});
        }
        list.push_back({{"provinceName", p.name}, {"provinceCode", p.code}, {"provinceType", p.type},
                        {"districtsInfos", std::move(districts)},
                        {"branchInfos", withBranches ? branchesJson(p.branches) : ojson::array()}});
    }
    return list;
}

std::string catalogueReplyBody(const std::vector<Province> &provinces, bool withBranches,
                               const std::string &path, const std::string &requestId)
{
    // ordered_json writes keys in the order given here, so rearranging them changes the body.
    // dump() throws if path or requestId is not valid UTF-8.
    ojson reply = {{"status", "SUCCESS"}, {"code", "SUCCESS"}, {"message", "Thành công"}, {"path", path},
                   {"requestId", requestId}, {"data", {{"provinceInfos", provinceInfosJson(provinces, withBranches)}}}};
    return reply.dump();
}

} // namespace sandbox
