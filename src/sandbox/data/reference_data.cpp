/*
 * Supplies fixed or computed reference data: debit cards, special account numbers and referrers.
 * cardCatalogue builds a fresh JSON list on each call, while referrers hands out one shared
 * constant list. For special numbers, groupsOfRange turns a search range into length groups, and
 * specialNumbers makes the offers for one such group and a wanted ending.
 */
#include "data/reference_data.h"

namespace sandbox {

// The caller gets its own copy and may shorten or change it. A card's urlImg must be one of the
// file names that Sandbox::cardImage answers, and its cardType is the key by which cardTitle finds
// the title.
ojson cardCatalogue()
{
    // Makes one titled block of lines; content is written before title because ordered_json keeps
    // insertion order.
    auto block = [](const char *title, std::initializer_list<const char *> lines) {
        ojson content = ojson::array();
        for (const char *line : lines) content.push_back(line);
        return ojson{{"content", content}, {"title", title}};
    };
    ojson cards = ojson::array();
    cards.push_back({
        {"descriptionNew", {block("Ưu đãi", {"Miễn phí phát hành thẻ lần đầu", "Hoàn tiền 0,3% cho mọi giao dịch"}),
                            block("Tiện ích", {"Rút tiền tại hơn 17.000 ATM trên toàn quốc", "Thanh toán không tiếp xúc"})}},
        {"cardType", "DEBIT_NAPAS"},
        {"title", "Thẻ ghi nợ nội địa Tavrin Napas"},
        {"subTitle", "Thẻ ghi nợ nội địa"},
        {"urlImg", "debit_napas.png"},
        {"description", {"Miễn phí phát hành", "Miễn phí thường niên năm đầu"}},
        {"subTitleNewCard", "Phát hành thẻ mới"},
        {"descriptionInfoCard", "Thẻ được giao tới địa chỉ của quý khách trong 7 ngày làm việc"},
        {"subTitleInfoCard", "Thông tin thẻ"},
        {"instructionLink", "https://www.tavrin-bank.example/the-ghi-no-noi-dia"},
    });
    cards.push_back({
        {"descriptionNew", {block("Ưu đãi", {"Hoàn tiền 1% khi chi tiêu trực tuyến", "Giảm 50% phí thường niên năm đầu"}),
                            block("Phạm vi", {"Chấp nhận tại hơn 200 quốc gia", "Rút tiền tại ATM có biểu tượng Visa"})}},
        {"cardType", "DEBIT_VISA"},
        {"title", "Thẻ ghi nợ quốc tế Tavrin Visa"},
        {"subTitle", "Thẻ ghi nợ quốc tế"},
        {"urlImg", "debit_visa.png"},
        {"description", {"Chi tiêu toàn cầu", "Bảo mật 3D Secure"}},
        {"subTitleNewCard", "Phát hành thẻ mới"},
        {"descriptionInfoCard", "Thẻ được giao tới địa chỉ của quý khách trong 10 ngày làm việc"},
        {"subTitleInfoCard", "Thông tin thẻ"},
        {"instructionLink", "https://www.tavrin-bank.example/the-ghi-no-quoc-te"},
    });
    cards.push_back({
        {"descriptionNew", {block("Ưu đãi", {"Hoàn tiền 2% tại siêu thị và nhà hàng", "Miễn phí rút tiền tại ATM Tavrin"})}},
        {"cardType", "DEBIT_MASTER"},
        {"title", "Thẻ ghi nợ quốc tế Tavrin Mastercard"},
        {"subTitle", "Thẻ ghi nợ quốc tế"},
        {"urlImg", "debit_master.png"},
        {"description", {"Thanh toán không tiếp xúc", "Quản lý chi tiêu trên ứng dụng"}},
        {"subTitleNewCard", "Phát hành thẻ mới"},
        {"descriptionInfoCard", "Thẻ được giao tới địa chỉ của quý khách trong 10 ngày làm việc"},
        {"subTitleInfoCard", "Thông tin thẻ"},
        {"instructionLink", "https://www.tavrin-bank.example/the-mastercard"},
    });
    return cards;
}

std::vector<int> groupsOfRange(const std::string &range)
{
    // These bounds make the loop below run zero times, so a range text that is not matched exactly
    // gives an empty list.
    int from = 0, to = -1;
    if (range == "3-6") from = 3, to = 6;
    else if (range == "7-9") from = 7, to = 9;
    else if (range == "10-12") from = 10, to = 12;
    else if (range == "13-15") from = 13, to = 15;
    std::vector<int> groups;
    for (int n = from; n <= to; ++n) groups.push_back(n);
    return groups;
}

// Fills up the front of the suffix with one repeated digit. Group 6 with suffix "68" offers
// 888868, 666668 and 999968, each at 10000000 online and 20000000 offline, with a vat of 1000000.
std::vector<SpecialNumber> specialNumbers(int group, const std::string &suffix)
{
    std::vector<SpecialNumber> offered;
    // Groups 3 and 4 both produce four digits, so for one suffix they offer the same accounts
    // under different VIP codes.
    const int length = group == 3 ? 4 : group;
    if (int(suffix.size()) > length) return offered;
    // Shorter numbers cost more; the crossed-out price is twice the online one.
    const long fee = group <= 4 ? 50000000 : group <= 6 ? 10000000 : group <= 9 ? 2000000 : group <= 12 ? 500000 : 0;
    const char *fillers[] = {"8", "6", "9"};
    for (const char *filler : fillers) {
        std::string account;
        while (int(account.size() + suffix.size()) < length) account += filler;
        account += suffix;
        // A suffix of full length leaves no room for filler, so each round would give the same
        // account. Group 4 with "1234" therefore offers one number, not three.
        if (!offered.empty() && offered.back().account == account) break;
        // Fees are texts but the vat, a tenth of the online fee, is a number. Groups above 12 get
        // the fee "0".
        offered.push_back({account, std::to_string(fee), std::to_string(fee * 2), fee * 0.1,
                           "VIP" + std::to_string(group)});
    }
    return offered;
}

const std::vector<Referrer> &referrers()
{
    // One code contains "&", which must be percent-encoded in a query string to arrive whole.
    static const std::vector<Referrer> list{
        {"DAO001", "Nguyễn Thị Hương", "Miền Bắc", "Tavrin Hội sở", "3", "HO", "MIS001"},
        {"DAO002", "Trần Văn Minh", "Miền Nam", "Tavrin Sài Gòn", "3", "HCM", "MIS002"},
        {"DAO&01", "Lê Hoàng Anh", "Miền Trung", "Tavrin Đà Nẵng", "3", "DN", "MIS003"},
    };
    return list;
}

} // namespace sandbox
