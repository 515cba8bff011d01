// Districts, wards and bank branches of Hà Nội, Thành phố Hồ Chí Minh and Đà Nẵng. Names are the
// real administrative names; province and district codes follow the national numbering.
#include "data/catalogue.h"

#include <sstream>

namespace sandbox {
namespace {

// One district in compact form, which build() expands. The texts use "|" and ";" as separators
// without any escape, so a name or address cannot contain them; commas are fine.
struct DistrictRow {
    const char *code, *name, *type;
    // Later wards count up from this number in steps of 3, so a ward's code depends on its place
    // in the list. Inserting or removing a name shifts the codes of the wards after it.
    int firstWardCode;
    const char *wards;      // "|"-separated
    // An empty text means the district has no branch, as for Quận Hoàng Mai.
    const char *branches;   // "name;address|name;address"
};

// Cuts the text at the separator and drops empty parts, so "a||b" gives two parts and an empty
// text gives an empty list.
std::vector<std::string> split(const std::string &text, char sep)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, sep))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Derives the type from the start of the ward's name: "Thị trấn Trâu Quỳ" gives "Thị trấn" and "Xã
// Cổ Bi" gives "Xã".
std::string wardType(const std::string &name)
{
    // rfind with position 0 can match only at the start, so a type word later in the name does not
    // count. The comparison is by bytes, so names must spell the prefix in the same Unicode form
    // as this list.
    for (const char *type : {"Phường", "Xã", "Thị trấn"})
        if (name.rfind(type, 0) == 0) return type;
    // A name with none of the prefixes counts as an urban ward.
    return "Phường";
}

// Ward codes are texts with leading zeros: 1 becomes "00001", and 26734 stays as it is.
std::string padded5(int value)
{
    std::string text = std::to_string(value);
    // Capping the length at 5 keeps the unsigned subtraction from wrapping round; a longer number
    // would come back unpadded and uncut.
    return std::string(5 - std::min<std::size_t>(5, text.size()), '0') + text;
}

// Expands the rows of one province into districts with wards and branches, keeping the order in
// which they are written. branchNo belongs to the caller and is advanced here, so that numbering
// continues from one province to the next.
Province build(const char *code, const char *name, const char *type, std::initializer_list<DistrictRow> rows,
               int &branchNo)
{
    Province province{name, code, type, {}, {}};
    for (const auto &row : rows) {
        District district{row.name, row.code, row.type, {}, {}};
        // Quận Ba Đình starts at 1 and has 14 wards, so its codes run 00001, 00004, 00007 and so
        // on to 00040. The next row, Quận Hoàn Kiếm, starts at 43.
        int wardCode = row.firstWardCode;
        for (const auto &ward : split(row.wards, '|')) {
            district.wards.push_back({ward, padded5(wardCode), wardType(ward)});
            wardCode += 3;
        }
        for (const auto &entry : split(row.branches, '|')) {
            const auto fields = split(entry, ';');
            // An entry needs exactly a name and an address. Since split() drops empty parts,
            // "name;" yields one field and is skipped too. The skip comes before the counter
            // moves, so it leaves no gap in the branch codes.
            if (fields.size() != 2) continue;
            // The first branch gets VN1001, because the counter starts at 1. The specimen card's
            // branch uses VN1999, which this numbering would reach at the 999th branch.
            Branch branch{fields[0], "VN" + std::to_string(1000 + branchNo++), "CN", fields[1]};
            district.branches.push_back(branch);
            // The province keeps its own copy, which makes its list the sum of its districts'
            // branches.
            province.branches.push_back(branch);
        }
        province.districts.push_back(std::move(district));
    }
    return province;
}

} // namespace

// Returns the three detailed provinces by value. realCatalogue picks them out by province code, so
// a code that is absent from its name table would be ignored without notice. The specimen district
// is not part of this list; realCatalogue adds it.
std::vector<Province> buildRealDetail()
{
    // One counter serves the three calls below, so their order decides the branch codes. Adding a
    // branch to Hà Nội renumbers those of Đà Nẵng and Thành phố Hồ Chí Minh.
    int branchNo = 1;
    std::vector<Province> list;
    // Seven branches here take VN1001 to VN1007. For a detailed province the name and type given
    // here replace those of the name table.
    list.push_back(build("01", "Hà Nội", "Thành phố Trung ương", {
        {"001", "Quận Ba Đình", "Quận", 1,
         "Phường Phúc Xá|Phường Trúc Bạch|Phường Vĩnh Phúc|Phường Cống Vị|Phường Liễu Giai|Phường Nguyễn Trung Trực|"
         "Phường Quán Thánh|Phường Ngọc Hà|Phường Điện Biên|Phường Đội Cấn|Phường Ngọc Khánh|Phường Kim Mã|"
         "Phường Giảng Võ|Phường Thành Công",
         "Tavrin Ba Đình;25 Liễu Giai, Phường Liễu Giai, Quận Ba Đình, Hà Nội|"
         "Tavrin Kim Mã;519 Kim Mã, Phường Ngọc Khánh, Quận Ba Đình, Hà Nội"},
        {"002", "Quận Hoàn Kiếm", "Quận", 43,
         "Phường Phúc Tân|Phường Đồng Xuân|Phường Hàng Mã|Phường Hàng Buồm|Phường Hàng Đào|Phường Hàng Bồ|"
         "Phường Cửa Đông|Phường Lý Thái Tổ|Phường Hàng Bạc|Phường Hàng Gai|Phường Chương Dương|Phường Hàng Trống|"
         "Phường Cửa Nam|Phường Hàng Bông|Phường Tràng Tiền|Phường Trần Hưng Đạo|Phường Phan Chu Trinh|Phường Hàng Bài",
         "Tavrin Hội sở;57 Lý Thường Kiệt, Phường Trần Hưng Đạo, Quận Hoàn Kiếm, Hà Nội|"
         "Tavrin Hoàn Kiếm;10 Hàng Bài, Phường Hàng Bài, Quận Hoàn Kiếm, Hà Nội"},
        {"005", "Quận Cầu Giấy", "Quận", 157,
         "Phường Nghĩa Đô|Phường Quan Hoa|Phường Dịch Vọng|Phường Dịch Vọng Hậu|Phường Mai Dịch|Phường Nghĩa Tân|"
         "Phường Yên Hoà|Phường Trung Hoà",
         "Tavrin Cầu Giấy;165 Cầu Giấy, Phường Quan Hoa, Quận Cầu Giấy, Hà Nội"},
        {"006", "Quận Đống Đa", "Quận", 181,
         "Phường Cát Linh|Phường Văn Miếu|Phường Quốc Tử Giám|Phường Láng Thượng|Phường Ô Chợ Dừa|Phường Văn Chương|"
         "Phường Hàng Bột|Phường Láng Hạ|Phường Khâm Thiên|Phường Thổ Quan|Phường Nam Đồng|Phường Trung Phụng|"
         "Phường Quang Trung|Phường Trung Liệt|Phường Phương Liên|Phường Thịnh Quang|Phường Trung Tự|"
         "Phường Kim Liên|Phường Phương Mai|Phường Ngã Tư Sở|Phường Khương Thượng",
         "Tavrin Đống Đa;88 Láng Hạ, Phường Láng Hạ, Quận Đống Đa, Hà Nội"},
        {"008", "Quận Hoàng Mai", "Quận", 316,
         "Phường Thanh Trì|Phường Vĩnh Hưng|Phường Định Công|Phường Mai Động|Phường Tương Mai|Phường Đại Kim|"
         "Phường Tân Mai|Phường Hoàng Văn Thụ|Phường Giáp Bát|Phường Lĩnh Nam|Phường Thịnh Liệt|Phường Trần Phú|"
         "Phường Hoàng Liệt|Phường Yên Sở",
         ""},
        {"018", "Huyện Gia Lâm", "Huyện", 619,
         "Thị trấn Yên Viên|Xã Yên Thường|Xã Yên Viên|Xã Ninh Hiệp|Xã Đình Xuyên|Xã Dương Hà|Xã Phù Đổng|"
         "Xã Trung Mầu|Xã Lệ Chi|Xã Cổ Bi|Xã Đặng Xá|Xã Phú Thị|Xã Kim Sơn|Thị trấn Trâu Quỳ|Xã Dương Quang|"
         "Xã Dương Xá|Xã Đông Dư|Xã Đa Tốn|Xã Kiêu Kỵ|Xã Bát Tràng|Xã Kim Lan|Xã Văn Đức",
         "Tavrin Gia Lâm;2 Ngô Xuân Quảng, Thị trấn Trâu Quỳ, Huyện Gia Lâm, Hà Nội"},
    }, branchNo));
    // Its four branches take VN1008 to VN1011. The ward codes run on without a gap between rows:
    // five wards from 20194 end at 20206, and the next district starts at 20209.
    list.push_back(build("48", "Đà Nẵng", "Thành phố Trung ương", {
        {"490", "Quận Liên Chiểu", "Quận", 20194,
         "Phường Hòa Hiệp Bắc|Phường Hòa Hiệp Nam|Phường Hòa Khánh Bắc|Phường Hòa Khánh Nam|Phường Hòa Minh", ""},
        {"491", "Quận Thanh Khê", "Quận", 20209,
         "Phường Tam Thuận|Phường Thanh Khê Tây|Phường Thanh Khê Đông|Phường Xuân Hà|Phường Tân Chính|"
         "Phường Chính Gián|Phường Vĩnh Trung|Phường Thạc Gián|Phường An Khê|Phường Hòa Khê",
         "Tavrin Thanh Khê;262 Điện Biên Phủ, Phường Chính Gián, Quận Thanh Khê, Đà Nẵng"},
        {"492", "Quận Hải Châu", "Quận", 20239,
         "Phường Thanh Bình|Phường Thuận Phước|Phường Thạch Thang|Phường Hải Châu I|Phường Hải Châu II|"
         "Phường Phước Ninh|Phường Hòa Thuận Tây|Phường Hòa Thuận Đông|Phường Nam Dương|Phường Bình Hiên|"
         "Phường Bình Thuận|Phường Hòa Cường Bắc|Phường Hòa Cường Nam",
         "Tavrin Đà Nẵng;112 Phan Châu Trinh, Phường Phước Ninh, Quận Hải Châu, Đà Nẵng|"
         "Tavrin Hải Châu;56 Nguyễn Văn Linh, Phường Nam Dương, Quận Hải Châu, Đà Nẵng"},
        {"493", "Quận Sơn Trà", "Quận", 20278,
         "Phường Thọ Quang|Phường Nại Hiên Đông|Phường Mân Thái|Phường An Hải Bắc|Phường Phước Mỹ|"
         "Phường An Hải Tây|Phường An Hải Đông",
         "Tavrin Sơn Trà;1029 Ngô Quyền, Phường An Hải Đông, Quận Sơn Trà, Đà Nẵng"},
        {"494", "Quận Ngũ Hành Sơn", "Quận", 20299, "Phường Mỹ An|Phường Khuê Mỹ|Phường Hoà Quý|Phường Hoà Hải", ""},
        {"497", "Huyện Hòa Vang", "Huyện", 20311,
         "Xã Hòa Bắc|Xã Hòa Liên|Xã Hòa Ninh|Xã Hòa Sơn|Xã Hòa Nhơn|Xã Hòa Phú|Xã Hòa Phong|Xã Hòa Châu|"
         "Xã Hòa Tiến|Xã Hòa Phước|Xã Hòa Khương", ""},
    }, branchNo));
    // Its six branches take VN1012 to VN1017. Rows are not sorted, so 770 stays ahead of 765. Ward
    // names repeat between districts: "Phường 14" is 27127 in Quận 3 and 26926 in Quận Bình Thạnh,
    // so a name alone does not identify a ward.
    list.push_back(build("79", "Thành phố Hồ Chí Minh", "Thành phố Trung ương", {
        {"760", "Quận 1", "Quận", 26734,
         "Phường Tân Định|Phường Đa Kao|Phường Bến Nghé|Phường Bến Thành|Phường Nguyễn Thái Bình|"
         "Phường Phạm Ngũ Lão|Phường Cầu Ông Lãnh|Phường Cô Giang|Phường Nguyễn Cư Trinh|Phường Cầu Kho",
         "Tavrin Sài Gòn;39 Hàm Nghi, Phường Nguyễn Thái Bình, Quận 1, Thành phố Hồ Chí Minh|"
         "Tavrin Bến Thành;136 Lê Lợi, Phường Bến Thành, Quận 1, Thành phố Hồ Chí Minh"},
        {"769", "Thành phố Thủ Đức", "Thành phố", 26794,
         "Phường Linh Xuân|Phường Bình Chiểu|Phường Linh Trung|Phường Tam Bình|Phường Tam Phú|"
         "Phường Hiệp Bình Phước|Phường Hiệp Bình Chánh|Phường Linh Chiểu|Phường Linh Tây|Phường Linh Đông|"
         "Phường Bình Thọ|Phường Trường Thọ|Phường Long Bình|Phường Long Thạnh Mỹ|Phường Tân Phú|"
         "Phường Hiệp Phú|Phường Tăng Nhơn Phú A|Phường Tăng Nhơn Phú B|Phường Phước Long B|"
         "Phường Phước Long A|Phường Trường Thạnh|Phường Long Phước|Phường Long Trường|Phường Phước Bình|"
         "Phường Phú Hữu|Phường Thảo Điền|Phường An Phú|Phường An Khánh|Phường Bình Trưng Đông|"
         "Phường Bình Trưng Tây|Phường Cát Lái|Phường Thạnh Mỹ Lợi|Phường An Lợi Đông|Phường Thủ Thiêm",
         "Tavrin Thủ Đức;216 Võ Văn Ngân, Phường Bình Thọ, Thành phố Thủ Đức, Thành phố Hồ Chí Minh|"
         "Tavrin Thảo Điền;12 Quốc Hương, Phường Thảo Điền, Thành phố Thủ Đức, Thành phố Hồ Chí Minh"},
        {"770", "Quận 3", "Quận", 27127,
         "Phường 14|Phường 12|Phường 11|Phường 13|Phường Võ Thị Sáu|Phường 09|Phường 10|Phường 04|"
         "Phường 05|Phường 03|Phường 02|Phường 01",
         "Tavrin Quận 3;92 Võ Văn Tần, Phường Võ Thị Sáu, Quận 3, Thành phố Hồ Chí Minh"},
        {"765", "Quận Bình Thạnh", "Quận", 26896,
         "Phường 13|Phường 11|Phường 27|Phường 26|Phường 12|Phường 25|Phường 05|Phường 07|Phường 24|"
         "Phường 06|Phường 14|Phường 15|Phường 02|Phường 01|Phường 03|Phường 17|Phường 21|Phường 22|"
         "Phường 19|Phường 28",
         "Tavrin Bình Thạnh;201 Xô Viết Nghệ Tĩnh, Phường 17, Quận Bình Thạnh, Thành phố Hồ Chí Minh"},
        {"783", "Huyện Củ Chi", "Huyện", 27496,
         "Thị trấn Củ Chi|Xã Phú Mỹ Hưng|Xã An Phú|Xã Trung Lập Thượng|Xã An Nhơn Tây|Xã Nhuận Đức|"
         "Xã Phạm Văn Cội|Xã Phú Hòa Đông|Xã Trung Lập Hạ|Xã Trung An|Xã Phước Thạnh|Xã Phước Hiệp|"
         "Xã Tân An Hội|Xã Phước Vĩnh An|Xã Thái Mỹ|Xã Tân Thạnh Tây|Xã Hòa Phú|Xã Tân Thạnh Đông|"
         "Xã Bình Mỹ|Xã Tân Phú Trung|Xã Tân Thông Hội",
         ""},
    }, branchNo));
    return list;
}

} // namespace sandbox
