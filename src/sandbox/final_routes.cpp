// Step four submissions, the final OTP that opens the account, and the service's pages (contract,
// tutorial, card pictures).
#include "data/address_check.h"
#include "data/reference_data.h"
#include "data/specimen_card.h"
#include "png_writer.h"
#include "reply_codes.h"
#include "request_checks.h"
#include "sandbox.h"

#include <ctime>

namespace sandbox {
namespace {

// Reads an optional text: a missing key or a value that is not a string gives "", so callers need
// no check of their own.
std::string sent(const ojson &submission, const char *key)
{
    return submission.contains(key) && submission[key].is_string() ? submission[key].get<std::string>() : "";
}

// 2000000 -> "2.000.000", as the service writes amounts for people.
std::string grouped(const std::string &digits)
{
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in where the number of digits left is a multiple of 3. For 2000000 that is at
        // index 1, with 6 left, and index 4, with 3 left. The test i > 0 prevents a leading dot
        // for lengths such as 6.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

// The date a number of days from now, as the service writes dates for people.
std::string dateInDays(int days)
{
    char buffer[32];
    const std::time_t then = std::time(nullptr) + std::time_t(days) * 86400;
    // The day is counted in UTC, so the date changes at midnight UTC and not at local midnight.
    std::strftime(buffer, sizeof buffer, "%d/%m/%Y", std::gmtime(&then));
    return buffer;
}

// Joins with ", " and leaves out empty parts. The separator depends on whether text has been
// written yet, not on the position, so an empty first part causes no leading comma.
std::string joined(std::initializer_list<std::string> parts)
{
    std::string out;
    for (const auto &part : parts)
        if (!part.empty()) out += (out.empty() ? "" : ", ") + part;
    return out;
}

// Searches the full card catalogue; an unknown type comes back as its own title, so the result is
// empty only when the type is.
std::string cardTitle(const std::string &cardType)
{
    for (const auto &card : cardCatalogue())
        if (card["cardType"] == cardType) return card["title"].get<std::string>();
    return cardType;
}

const std::string kHtmlType = "text/html; charset=utf-8";

// Both texts are inserted as raw markup, so callers must pass finished HTML.
std::string page(const std::string &title, const std::string &body)
{
    return "<!doctype html><html lang=\"vi\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
           "content=\"width=device-width\"><title>" + title + "</title></head><body>" + body + "</body></html>";
}

const std::vector<std::string> kFourPointOneTexts{"gender", "residentialProvince", "residentialProvinceCode",
    "residentialDistrict", "residentialDistrictCode", "residentialWard", "residentialWardCode", "residentialAddress",
    "currentProvince", "currentDistrict", "currentWard", "currentProvinceCode", "currentDistrictCode",
    "currentWardCode", "currentAddress", "uses"};

// openAccount later reads several of these keys through sent(), which turns a missing key into "".
// Renaming one here without changing it there would blank a field of the final reply without an
// error.
const std::vector<std::string> kFourPointTwoTexts{"answerQuestion", "cardRegister", "daoCode", "email",
    "emailRegisterOmbra", "receiveAtHomeDetail", "receiveAtHomeDistrict", "receiveAtHomeDistrictCode",
    "receiveAtHomeProvince", "receiveAtHomeProvinceCode", "receiveAtHomeWards", "receiveAtHomeWardsCode",
    "receiveCardBranchCode", "secretQuestion", "userNameRegisterOmbra", "receiveCardBranchAddress",
    "receiveCardBranchProvince", "receiveCardBranchProvinceCode", "receiveCardBranchDistrict",
    "receiveCardBranchDistrictCode", "receiveCardBranchName"};

} // namespace

// Handles both halves of step four: checks the body, then a forced failure, then for 4.1 the
// addresses, and only then stores the body and advances the lead. An early return leaves the
// stored submission as it was, and a repeated submission replaces the earlier one as a whole.
Reply Sandbox::submitStepFour(const httplib::Request &request, const std::string &path, Lead &lead, bool pointTwo)
{
    std::string why;
    auto body = jsonBody(request, &why);
    // The test of body comes first, so an absent body is never dereferenced. The reason is then
    // the one passed to jsonBody, otherwise the one passed to hasKeys.
    const bool complete = body && (pointTwo ? hasKeys(*body, kFourPointTwoTexts,
                                                      {"isReceiveAtHome", "isRegisterCard", "isRegisterCardVirtual"}, &why)
                                            : hasKeys(*body, kFourPointOneTexts, {"isUSCitizen", "isUseCurAddress"}, &why));
    if (!complete) return badRequest(path, why);
    if (auto forced = forcedFailure(pointTwo ? "fourPointTwo" : "fourPointOne", path, nullptr)) return *forced;
    if (!pointTwo) {
        // as the service would: an address must name a place of the catalogue, every level in the one above
        const auto &catalogue = m_scenario.catalogue == "country" ? countryCatalogue() : realCatalogue();
        // Only 4.1 is compared with the catalogue; the delivery address of 4.2 is stored as sent.
        if (const std::string problem = addressProblem(*body, catalogue); !problem.empty()) {
            ojson reply = envelope("FAIL", "LEAD-11", failureMessage("fourPointOne", "LEAD-11"), path, ojson::object());
            reply["detail"] = problem;
            return jsonReply(reply);
        }
    }
    (pointTwo ? lead.stepFourTwo : lead.stepFourOne) = *body;
    advance(lead, pointTwo ? "4-2" : "4-1");
    return jsonReply(envelope("SUCCESS", "SUCCESS", "Cập nhật thông tin thành công", path));
}

// Issues the code for the last confirmation. The returned sessionToConfirmed has to come back in
// the body of confirmFinalOtp together with the code.
Reply Sandbox::registerFinalOtp(const httplib::Request &request, const std::string &path, Lead &lead)
{
    // A non-empty body is refused before an OTP is issued.
    if (!request.body.empty()) return badRequest(path, "this call takes no body");
    if (auto forced = forcedFailure("registerOtp", path)) return *forced;
    const std::string session = lead.finalOtp.issue(m_scenario.otp);
    noteOtp("final", lead, session);
    return success(path, {{"jwt", ""}, {"sessionToConfirmed", session}, {"phoneInput", lead.phone},
                          {"phoneDB", lead.phone}, {"phoneT24", lead.phone}, {"lastStep", recordedStep(lead)},
                          {"type", leadType(lead)}, {"showData", false}},
                   "LEAD-01", "Mã OTP đã được gửi tới số điện thoại " + lead.phone);
}

// Checks the session and code from registerFinalOtp and opens the account on the first correct
// confirmation. The result is kept in lead.finish, from which a repeated confirmation is answered.
Reply Sandbox::confirmFinalOtp(const httplib::Request &request, const std::string &path, Lead &lead)
{
    std::string why;
    auto body = jsonBody(request, &why);
    if (!body || !hasKeys(*body, {"sessionToConfirmed", "otp"}, {}, &why)) return badRequest(path, why);
    if (auto forced = forcedFailure("finalConfirm", path)) return *forced;
    // The key check has to come first, because this conversion throws if the value is not a
    // string.
    const std::string session = (*body)["sessionToConfirmed"];
    switch (lead.finalOtp.check(session, (*body)["otp"])) {
    case OtpSessions::Check::unknownSession:
        return failure(path, "LEAD-07", failureMessage("finalConfirm", "LEAD-07"));
    case OtpSessions::Check::wrongOtp:
        return failure(path, "LEAD-06", failureMessage("finalConfirm", "LEAD-06"));
    // Running openAccount again would draw new random transaction and session ids, so the stored
    // result is sent instead.
    case OtpSessions::Check::repeat:   // the reply to the confirmation was lost: the same answer again
        break;
    case OtpSessions::Check::fresh:
        lead.finalOtp.confirm(session);
        // The result is stored before the shared success reply below, which reads lead.finish for
        // fresh and repeated confirmations alike.
        lead.finish = openAccount(lead);
        advance(lead, "4");
        break;
    }
    return success(path, lead.finish, "SUCCESS", "Mở tài khoản thành công");
}

// The opened account as the final reply's data describes it, from what the lead chose.
ojson Sandbox::openAccount(Lead &lead)
{
    // A number the lead already has is kept. Otherwise the id is spread over eight digits: id 1
    // gives 10000000 + 7919, so 190010007919. Since 7919 and 9000000 share no factor, ids from 0
    // to 8999999 give different numbers as long as the product does not overflow.
    if (lead.accountNumber.empty()) lead.accountNumber = "1900" + std::to_string(10000000 + lead.id * 7919 % 9000000);
    // value() below throws on anything but a JSON object, so the 4.2 submission must be stored as
    // an object by now.
    const ojson &two = lead.stepFourTwo;
    // Only the JSON value true counts; a missing key or the text "true" means no card.
    const bool withCard = two.value("isRegisterCard", ojson(false)) == true;
    const bool atHome = two.value("isReceiveAtHome", ojson(false)) == true;
    // The comparison is with the exact text "0". The result decides the fee, the collection
    // account and the holding date together.
    const bool feeDue = !lead.onlineFeeAmount.empty() && lead.onlineFeeAmount != "0";
    const std::string branchAddress = sent(two, "receiveCardBranchAddress");
    const std::string homeAddress = joined({sent(two, "receiveAtHomeDetail"), sent(two, "receiveAtHomeWards"),
                                            sent(two, "receiveAtHomeDistrict"), sent(two, "receiveAtHomeProvince")});
    // Fields that do not apply are sent as "" instead of being left out. The masked card number
    // ends in the last four characters of the pid, so 001090012345 gives 970400******2345; with a
    // card, the pid must have at least four characters. holdStatus follows the lead's type and not
    // the fee, and the full name comes from the specimen card.
    return {{"code", "00"}, {"message", "Mở tài khoản thành công"}, {"status", "SUCCESS"},
            {"cif", std::to_string(30000000 + lead.id)}, {"accountNumber", lead.accountNumber},
            {"debitCardNumber", withCard ? "970400******" + lead.pid.substr(lead.pid.size() - 4) : ""},
            {"zntUserName", sent(two, "userNameRegisterOmbra")}, {"zntReason", ""},
            {"fee", feeDue ? grouped(lead.onlineFeeAmount) : ""}, {"registerFATCAStatus", "SUCCESS"},
            {"updateCifStatus", "SUCCESS"}, {"zntStatus", "SUCCESS"},
            {"van", feeDue ? "VA" + lead.accountNumber : ""}, {"holdStatus", lead.type == "SPECIAL" ? "HOLD" : ""},
            {"timeOfHolding", feeDue ? dateInDays(7) : ""}, {"accountNumberTransactionId", "FT" + randomHex(5)},
            {"sessionId", randomHex(8)}, {"fullName", specimenCard().fullName},
            {"cardName", withCard ? cardTitle(sent(two, "cardRegister")) : ""}, {"addressBranch", branchAddress},
            {"addressReceiveCard", withCard ? (atHome ? homeAddress : branchAddress) : ""}};
}

Reply Sandbox::contractPage(const httplib::Request &request)
{
    // Exactly one token parameter is accepted; none, or two of them, gets the same 401 page as an
    // unknown token.
    Lead *lead = request.get_param_value_count("token") == 1 ? m_leads.byToken(request.get_param_value("token")) : nullptr;
    if (!lead)
        return rawReply(401, page("Hợp đồng mở tài khoản", "<p>Phiên làm việc đã hết hạn.</p>"), kHtmlType);
    // Name, birth date and issue date come from the specimen card, while the document number and
    // phone come from the lead.
    const SpecimenCard &card = specimenCard();
    // Before the lead has an account number, the page says that it will be sent to the registered
    // phone.
    const std::string account = lead->accountNumber.empty() ? "Số tài khoản sẽ gửi về số điện thoại đăng ký"
                                                            : lead->accountNumber;
    return rawReply(200,
                    page("Hợp đồng mở tài khoản",
                         "<h2>GIẤY ĐĂNG KÝ KIÊM HỢP ĐỒNG MỞ VÀ SỬ DỤNG TÀI KHOẢN THANH TOÁN</h2>"
                         "<p>Khách hàng: " + card.fullName + "</p><p>Ngày sinh: " + card.dob +
                         "</p><p>Số giấy tờ tùy thân: " + lead->pid + ", cấp ngày " + card.issueDate +
                         "</p><p>Số điện thoại: " + lead->phone + "</p><p>Số tài khoản: " + account +
                         "</p><p>Điều 1. Khách hàng đồng ý mở tài khoản thanh toán tại Ngân hàng theo các điều kiện "
                         "giao dịch chung.</p><p>Điều 2. Khách hàng cam kết các thông tin đã cung cấp là chính xác.</p>"
                         // a page's script may print: the module passes none of it on
                         "<script>console.log('contract page script ran'); console.warn('contract page warns');</script>"),
                    kHtmlType);
}

// Takes no request and reads no lead, so the page is the same for all callers.
Reply Sandbox::tutorialPage()
{
    return rawReply(200,
                    page("Hướng dẫn",
                         "<h2>Hướng dẫn sử dụng Tavrin OMBRA</h2><ol><li>Tải ứng dụng Tavrin OMBRA.</li>"
                         "<li>Đăng nhập bằng tên đăng nhập đã đăng ký.</li><li>Thanh toán phí số đẹp (nếu có) "
                         "vào số tài khoản thu phí trước thời hạn.</li><li>Kích hoạt thẻ trong mục Thẻ.</li></ol>"),
                    kHtmlType);
}

Reply Sandbox::bannerLogo()
{
    // the demo's logo ratio (3.6): 360 by 100
    return rawReply(200, logoPng(360, 100, 0x0B6B3A), "image/png");
}

Reply Sandbox::cardImage(const httplib::Request &request)
{
    // The names below must match the urlImg values of cardCatalogue; a card added there needs a
    // line here as well.
    const auto name = request.get_param_value("fileName");
    if (name == "debit_napas.png") return rawReply(200, cardPicturePng(344, 216, 0x0B6E4F, 0x53C28B), "image/png");
    if (name == "debit_visa.png") return rawReply(200, cardPicturePng(344, 216, 0x1A1F71, 0x4B6CB7), "image/png");
    if (name == "debit_master.png") return rawReply(200, cardPicturePng(344, 216, 0x8A1C1C, 0xF29F05), "image/png");
    // An unknown or missing file name ends here with an empty body.
    return rawReply(404, "", "image/png");
}

} // namespace sandbox
