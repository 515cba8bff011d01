// The account-opening service: step one and OTP, step two, ID and video uploads, step four reads
// and submissions, the final OTP, and the contract, tutorial and card-picture pages.
#include "data/catalogue.h"
#include "data/reference_data.h"
#include "png_writer.h"
#include "sandbox.h"

#include <algorithm>
#include <ctime>

namespace sandbox {
namespace {

const std::string kPublic = "user-api/lead-auth/public/api/";
const std::string kPrivate = "user-api/lead-auth/private/api/";
const std::string kBadRequest = "Yêu cầu không hợp lệ";

bool allDigits(const std::string &text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string today()
{
    char buffer[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", std::gmtime(&now));
    return buffer;
}

// The JSON object of a request body, or the reason it is refused.
std::optional<ojson> jsonBody(const httplib::Request &request, std::string *why)
{
    const auto type = request.get_header_value("Content-Type");
    if (type.rfind("application/json", 0) != 0) {
        *why = "Content-Type must be application/json, got \"" + type + "\"";
        return std::nullopt;
    }
    auto body = ojson::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        *why = "the body is not a JSON object";
        return std::nullopt;
    }
    return body;
}

// Every listed key present with a text value (or bool for the bool keys), and nothing else.
bool hasKeys(const ojson &body, std::initializer_list<const char *> texts, std::initializer_list<const char *> bools,
             std::string *why)
{
    for (const char *key : texts)
        if (!body.contains(key) || !body[key].is_string()) {
            *why = std::string("\"") + key + "\" must be a text";
            return false;
        }
    for (const char *key : bools)
        if (!body.contains(key) || !(body[key].is_boolean() || body[key].is_null())) {
            *why = std::string("\"") + key + "\" must be true, false or null";
            return false;
        }
    if (body.size() != texts.size() + bools.size()) {
        *why = "unexpected keys in the body";
        return false;
    }
    return true;
}

Reply badRequest(const std::string &path, const std::string &why)
{
    auto body = envelope("FAIL", "BAD_REQUEST", kBadRequest, path, ojson::object());
    body["detail"] = why;
    return jsonReply(body, 400);
}

std::string bearerToken(const httplib::Request &request)
{
    const auto value = request.get_header_value("Authorization");
    return value.rfind("Bearer ", 0) == 0 ? value.substr(7) : std::string();
}

std::string bankPhoneOf(const std::string &pid)
{
    return "0903" + pid.substr(pid.size() - 6);
}

const std::vector<std::string> kStepOneKeys{"phone", "pid", "channel", "partnerCode", "referralCode", "campaignId",
    "adjustAdid", "adjustNetworkName", "adjustCampaignName", "adjustTrackerName", "adjustAdgroupName",
    "adjustCreativeName"};

bool hasTextKeys(const ojson &body, const std::vector<std::string> &keys, std::string *why)
{
    for (const auto &key : keys)
        if (!body.contains(key) || !body[key].is_string()) {
            *why = "\"" + key + "\" must be a text";
            return false;
        }
    if (body.size() != keys.size()) {
        *why = "unexpected keys in the body";
        return false;
    }
    return true;
}

} // namespace

Reply Sandbox::accountRoute(const httplib::Request &request, const std::string &path, bool *handled)
{
    *handled = true;
    const auto &method = request.method;
    const std::string &wirePath = request.path;

    if (method == "GET" && path == "tutorial") return tutorialPage();
    if (method == "GET" && path == "contract") return contractPage(request);
    if (method == "GET" && path == kPublic + "card/images") return cardImage(request);
    if (method == "GET" && path == "user-api/static/province/find-all") {
        const auto hasBranch = request.get_param_value("hasBranch");
        if (hasBranch != "true" && hasBranch != "false") return badRequest(wirePath, "hasBranch must be true or false");
        std::lock_guard lock(m_mutex);
        const auto &catalogue = m_scenario.catalogue == "country" ? countryCatalogue() : realCatalogue();
        return {200, catalogueReplyBody(catalogue, hasBranch == "true", wirePath, randomHex(8)), "application/json", true};
    }

    std::lock_guard lock(m_mutex);
    if (method == "POST" && path == kPublic + "register") return registerLead(request, wirePath, false);
    if (method == "POST" && path == kPublic + "update-phone") return registerLead(request, wirePath, true);
    if (method == "POST" && path == kPublic + "confirmOTP") return confirmStepOneOtp(request, wirePath);

    if (path.rfind(kPrivate, 0) != 0) {
        *handled = false;
        return {};
    }
    Lead *lead = m_leads.byToken(bearerToken(request));
    if (!lead) return unauthorized(wirePath);
    const std::string op = path.substr(kPrivate.size());
    if (method == "POST") {
        if (op == "search/special-account") return searchSpecial(request, wirePath, *lead);
        if (op == "select/special-account") return selectSpecial(request, wirePath, *lead);
        if (op == "un-selected/special-account") return unselectSpecial(request, wirePath, *lead);
        if (op == "pid/front") return uploadId(request, wirePath, *lead, true);
        if (op == "pid/back") return uploadId(request, wirePath, *lead, false);
        if (op == "pid/liveness") return uploadLiveness(request, wirePath, *lead);
        if (op == "additional/information") return submitFourPointOne(request, wirePath, *lead);
        if (op == "stepFourSubmit") return submitFourPointTwo(request, wirePath, *lead);
        if (op == "registerOTP") return registerFinalOtp(request, wirePath, *lead);
        if (op == "confirmOTP") return confirmFinalOtp(request, wirePath, *lead);
    } else if (method == "GET") {
        if (op == "get-lead") return leadInfo41(wirePath, *lead);
        if (op == "leadInfo") return leadInfo42(wirePath, *lead);
        if (op == "daoInfo") return daoInfo(request, wirePath);
        if (op == "cardInfo") return success(wirePath, {{"cards", cardCatalogue()}});
    }
    *handled = false;
    return {};
}

Reply Sandbox::registerLead(const httplib::Request &request, const std::string &path, bool changePhone)
{
    std::string why;
    auto body = jsonBody(request, &why);
    if (!body || !hasTextKeys(*body, kStepOneKeys, &why)) return badRequest(path, why);
    const std::string phone = (*body)["phone"], pid = (*body)["pid"];
    if (phone.size() != 10 || !allDigits(phone) || !(pid.size() == 9 || pid.size() == 12) || !allDigits(pid))
        return failure(path, "LEAD-98", "Số điện thoại hoặc số giấy tờ tùy thân không hợp lệ");

    Lead *known = m_leads.byPid(pid);
    const bool existingCustomer = std::find(m_scenario.existingCustomerPids.begin(),
                                            m_scenario.existingCustomerPids.end(), pid)
                                  != m_scenario.existingCustomerPids.end();
    std::string code = forcedCode(changePhone ? "updatePhone" : "register");
    if (code.empty()) {
        if (changePhone) code = known ? "LEAD-01" : "";
        else if (known && known->phone != phone) code = "LEAD-02";
        else code = existingCustomer ? "LEAD-09" : "LEAD-01";
    }
    if (code.empty()) return failure(path, "LEAD-97", "Không tìm thấy hồ sơ đăng ký với số giấy tờ này");

    Lead &lead = m_leads.findOrCreate(pid, phone);
    lead.existingCustomer = lead.existingCustomer || existingCustomer;
    if (changePhone) lead.phone = phone;
    const std::string bankPhone = lead.existingCustomer ? bankPhoneOf(pid) : lead.phone;

    ojson data{{"jwt", ""}, {"sessionToConfirmed", ""}, {"phoneInput", phone}, {"phoneDB", bankPhone},
               {"phoneT24", bankPhone}, {"lastStep", recordedStep(lead)}, {"type", leadType(lead)}, {"showData", false}};
    std::string message;
    if (code == "LEAD-01" || code == "LEAD-09") {
        lead.session = randomHex(12);
        lead.sessionOtp = m_scenario.otp;
        data["sessionToConfirmed"] = lead.session;
        m_lastOtp = {{"purpose", "register"}, {"phone", lead.phone}, {"pid", pid}, {"otp", lead.sessionOtp},
                     {"sessionToConfirmed", lead.session}};
        message = "Mã OTP đã được gửi tới số điện thoại " + (code == "LEAD-09" ? bankPhone : lead.phone);
    } else if (code == "LEAD-02") {
        data["phoneDB"] = lead.phone;
        message = "Số giấy tờ đã được đăng ký với số điện thoại khác";
    } else {
        // a lead that resumes without an OTP: the service hands the token back at once
        data["jwt"] = m_leads.issueToken(lead);
        if (lead.lastStep.empty()) advance(lead, "1");
        data["lastStep"] = recordedStep(lead);
        message = "Quý khách đã có hồ sơ đăng ký, vui lòng tiếp tục";
    }
    return success(path, data, code, message);
}

Reply Sandbox::confirmStepOneOtp(const httplib::Request &request, const std::string &path)
{
    std::string why;
    auto body = jsonBody(request, &why);
    std::vector<std::string> keys{"phone", "pid", "channel", "sessionToConfirmed", "otp", "partnerCode",
                                  "referralCode", "campaignId", "adjustAdid", "adjustNetworkName",
                                  "adjustCampaignName", "adjustTrackerName", "adjustAdgroupName", "adjustCreativeName"};
    if (!body || !hasTextKeys(*body, keys, &why)) return badRequest(path, why);
    Lead *lead = m_leads.byPid((*body)["pid"]);
    if (!lead || lead->session.empty() || lead->session != (*body)["sessionToConfirmed"])
        return failure(path, "LEAD-07", "Phiên xác thực không hợp lệ, vui lòng gửi lại mã OTP");
    if ((*body)["otp"] != lead->sessionOtp)
        return failure(path, "LEAD-06", "Mã OTP không chính xác, vui lòng thử lại");

    const std::string forced = forcedCode("confirmOtp");
    const std::string bankPhone = lead->existingCustomer ? bankPhoneOf(lead->pid) : lead->phone;
    ojson data{{"id", lead->id}, {"jwt", ""}, {"sessionToConfirmed", lead->session}, {"phoneInput", (*body)["phone"]},
               {"phoneDB", bankPhone}, {"phoneT24", bankPhone}, {"lastStep", recordedStep(*lead)},
               {"type", leadType(*lead)}, {"showData", false}};
    if (forced == "LEAD-04")
        return success(path, data, forced, "Quý khách đã sở hữu tài khoản Tavrin OMBRA");
    if (forced == "LEAD-05")
        return success(path, data, forced, "Quý khách vui lòng tải ứng dụng Tavrin OMBRA để tiếp tục mở tài khoản");

    lead->session.clear();
    if (lead->lastStep.empty()) advance(*lead, "1");
    data["jwt"] = m_leads.issueToken(*lead);
    data["lastStep"] = recordedStep(*lead);
    return success(path, data, forced.empty() ? "LEAD-00" : forced, "Xác thực OTP thành công");
}

Reply Sandbox::searchSpecial(const httplib::Request &request, const std::string &path, Lead &)
{
    std::string why;
    auto body = jsonBody(request, &why);
    if (!body || !hasKeys(*body, {"range", "suffix"}, {"isPhone"}, &why)) return badRequest(path, why);
    const std::string range = (*body)["range"], suffix = (*body)["suffix"];
    const auto groups = groupsOfRange(range);
    if (groups.empty()) return badRequest(path, "unknown range " + range);
    if (!suffix.empty() && !allDigits(suffix))
        return failure(path, "ACC-02", "Số tài khoản chỉ gồm các chữ số");
    ojson data = ojson::object();
    for (int group : groups) {
        ojson list = ojson::array();
        for (const auto &n : specialNumbers(group, suffix))
            list.push_back({{"account", n.account}, {"onlineFeeAmount", n.onlineFee},
                            {"offlineFeeAmount", n.offlineFee}, {"feeCurrency", "VND"}, {"vatAmount", n.vat},
                            {"vipCode", n.vipCode}});
        data["vip" + std::to_string(group)] = list;
    }
    const std::string forced = forcedCode("search");
    if (!forced.empty()) return failure(path, forced, "Không tìm thấy số tài khoản phù hợp");
    return success(path, data);
}

Reply Sandbox::selectSpecial(const httplib::Request &request, const std::string &path, Lead &lead)
{
    std::string why;
    auto body = jsonBody(request, &why);
    if (!body || !hasKeys(*body, {"accountNumber"}, {"isPhone"}, &why)) return badRequest(path, why);
    const std::string account = (*body)["accountNumber"];
    const bool isPhone = (*body)["isPhone"].is_boolean() && (*body)["isPhone"].get<bool>();
    if (!allDigits(account)) return failure(path, "ACC-02", "Số tài khoản không hợp lệ");
    if (isPhone && account != lead.phone)
        return failure(path, "ACC-03", "Số tài khoản phải trùng với số điện thoại đăng ký");
    const std::string forced = forcedCode("select");
    if (!forced.empty()) return failure(path, forced, "Số tài khoản đã có người chọn, vui lòng chọn số khác");
    lead.accountNumber = account;
    lead.type = isPhone ? "" : "SPECIAL";
    const int length = int(account.size());
    const auto offered = specialNumbers(length <= 4 ? 3 : length, "");
    lead.onlineFeeAmount = isPhone || offered.empty() ? "0" : offered.front().onlineFee;
    advance(lead, "2");
    const std::string now = today();
    return success(path, {{"id", lead.id * 10 + 1}, {"accountNumber", account}, {"status", "HOLD"},
                          {"createdDate", now}, {"updatedDate", now}, {"alCode", "AL" + std::to_string(lead.id)}});
}

Reply Sandbox::unselectSpecial(const httplib::Request &request, const std::string &path, Lead &lead)
{
    if (!request.body.empty()) return badRequest(path, "this call takes no body");
    lead.accountNumber.clear();
    lead.type.clear();
    lead.onlineFeeAmount.clear();
    advance(lead, "2");
    return jsonReply(envelope("SUCCESS", "SUCCESS", "Thành công", path));
}

Reply Sandbox::uploadId(const httplib::Request &request, const std::string &path, Lead &lead, bool front)
{
    if (!request.is_multipart_form_data() || !request.has_file("file") || request.get_file_value("file").content.empty())
        return badRequest(path, "a multipart part \"file\" with the picture is required");
    const std::string forced = forcedCode(front ? "pidFront" : "pidBack");
    if (!forced.empty()) return failure(path, forced, "Ảnh giấy tờ không hợp lệ, vui lòng chụp lại");
    if (front) {
        advance(lead, "3-1");
        return success(path, {{"pid", lead.pid}, {"name", lead.fullName}, {"dob", lead.dob},
                              {"address", "25 Liễu Giai, Phường Liễu Giai, Quận Ba Đình, Hà Nội"}, {"code", 0},
                              {"croppedImage", ""}, {"doe", lead.doe}, {"home", "Phường Quan Hoa, Quận Cầu Giấy, Hà Nội"},
                              {"message", "Đọc thông tin thành công"}, {"nationality", "Việt Nam"}, {"phone", ""},
                              {"requestId", randomHex(8)}, {"residentialDistrict", "Quận Ba Đình"},
                              {"residentialDistrictCode", "001"}, {"residentialProvince", "Hà Nội"},
                              {"residentialProvinceCode", "01"}, {"residentialStreet", "25 Liễu Giai"},
                              {"residentialWard", "Phường Liễu Giai"}, {"residentialWardCode", "00013"},
                              {"sessionId", randomHex(8)}, {"sex", lead.gender == "1" ? "Nữ" : "Nam"},
                              {"type", "new_front"}, {"typeNew", "chip_front"}});
    }
    advance(lead, "3-2");
    return success(path, {{"issueDate", lead.issueDate}, {"issueLoc", lead.issueLoc}, {"type", "chip_back"}});
}

Reply Sandbox::uploadLiveness(const httplib::Request &request, const std::string &path, Lead &lead)
{
    if (!request.is_multipart_form_data() || !request.has_file("file") || request.get_file_value("file").content.empty())
        return badRequest(path, "a multipart part \"file\" with the video is required");
    const std::string forced = forcedCode("liveness");
    if (!forced.empty())
        return jsonReply(envelope("FAIL", forced, "Không nhận diện được khuôn mặt, vui lòng thử lại", path,
                                  {{"issueDate", ""}, {"issueLoc", ""}}));
    advance(lead, "3-3");
    return success(path, {{"issueDate", lead.issueDate}, {"issueLoc", lead.issueLoc}});
}

Reply Sandbox::leadInfo41(const std::string &path, const Lead &lead)
{
    const ojson &s = lead.stepFourOne;
    auto text = [&](const char *key, const std::string &fallback) {
        return s.contains(key) && s[key].is_string() ? s[key].get<std::string>() : fallback;
    };
    const std::string now = today();
    return success(path, {
        {"id", lead.id}, {"lastStepName", "STEP_" + lead.lastStep}, {"type", leadType(lead)}, {"channel", "MOBILE_TKA"},
        {"isEtb", lead.existingCustomer ? "Y" : "N"}, {"daoSale", ""}, {"t24FullName", lead.fullName},
        {"status", "PROCESSING"}, {"phone", lead.phone}, {"pid", lead.pid}, {"email", ""}, {"dob", lead.dob},
        {"gender", text("gender", lead.gender)}, {"fullName", lead.fullName},
        {"residentialAddress", text("residentialAddress", "25 Liễu Giai")},
        {"residentialWard", text("residentialWard", "Phường Liễu Giai")},
        {"residentialWardCode", text("residentialWardCode", "00013")},
        {"residentialDistrict", text("residentialDistrict", "Quận Ba Đình")},
        {"residentialDistrictCode", text("residentialDistrictCode", "001")},
        {"residentialProvince", text("residentialProvince", "Hà Nội")},
        {"residentialProvinceCode", text("residentialProvinceCode", "01")},
        {"currentAddress", text("currentAddress", "")}, {"currentWard", text("currentWard", "")},
        {"currentWardCode", text("currentWardCode", "")}, {"currentDistrict", text("currentDistrict", "")},
        {"currentDistrictCode", text("currentDistrictCode", "")}, {"currentProvince", text("currentProvince", "")},
        {"currentProvinceCode", text("currentProvinceCode", "")},
        {"isUSCitizen", s.contains("isUSCitizen") ? s["isUSCitizen"] : ojson(false)},
        {"isUseCurAddress", s.contains("isUseCurAddress") ? s["isUseCurAddress"] : ojson(true)},
        {"uses", text("uses", "")}, {"createdDate", now}, {"updatedDate", now},
        {"pidIssueDate", lead.issueDate}, {"pidIssueLoc", lead.issueLoc}});
}

Reply Sandbox::leadInfo42(const std::string &path, const Lead &lead)
{
    const ojson &one = lead.stepFourOne;
    const ojson &two = lead.stepFourTwo;
    auto from = [](const ojson &s, const char *key, const std::string &fallback) {
        return s.contains(key) && s[key].is_string() ? s[key].get<std::string>() : fallback;
    };
    auto flag = [](const ojson &s, const char *key, const ojson &fallback) {
        return s.contains(key) ? s[key] : fallback;
    };
    const std::string now = today();
    ojson data{
        {"id", std::to_string(lead.id)}, {"lastStepName", "STEP_" + lead.lastStep}, {"lastStepCode", lead.lastStep},
        {"type", leadType(lead)}, {"isEtb", lead.existingCustomer ? "Y" : "N"}, {"status", "PROCESSING"},
        {"kycStatus", "PASSED"}, {"kycStatusCreateDate", now}, {"kss1Status", "PASSED"}, {"kss2Status", "PASSED"},
        {"phone", lead.phone}, {"pid", lead.pid}, {"email", from(two, "emailRegisterOmbra", "")}, {"dob", lead.dob},
        {"gender", from(one, "gender", lead.gender)}, {"fullName", lead.fullName}};
    for (const char *key : {"residentialAddress", "residentialWard", "residentialWardCode", "residentialDistrict",
                            "residentialDistrictCode", "residentialProvince", "residentialProvinceCode",
                            "currentAddress", "currentWard", "currentWardCode", "currentDistrict",
                            "currentDistrictCode", "currentProvince", "currentProvinceCode"})
        data[key] = from(one, key, "");
    data["createdDate"] = now;
    data["updatedDate"] = now;
    data["accountNumber"] = lead.accountNumber;
    data["caStatus"] = "";
    data["alCode"] = "AL" + std::to_string(lead.id);
    for (const char *key : {"receiveAtHomeProvince", "receiveAtHomeProvinceCode", "receiveAtHomeDistrict",
                            "receiveAtHomeDistrictCode", "receiveAtHomeWards", "receiveAtHomeWardsCode",
                            "receiveAtHomeDetail", "receiveCardBranchCode"})
        data[key] = from(two, key, "");
    data["isRegisterCard"] = flag(two, "isRegisterCard", nullptr);
    data["isReceiveAtHome"] = flag(two, "isReceiveAtHome", true);
    data["cardRegister"] = from(two, "cardRegister", "");
    data["userNameRegisterOmbra"] = from(two, "userNameRegisterOmbra", "");
    data["emailRegisterOmbra"] = from(two, "emailRegisterOmbra", "");
    data["daoCode"] = from(two, "daoCode", "");
    data["introducer"] = "";
    data["secretQuestion"] = from(two, "secretQuestion", "SQM");
    data["answerQuestion"] = from(two, "answerQuestion", "");
    data["isTKAEmailExist"] = "N";
    data["isTKAUserNamelExist"] = lead.existingCustomer;
    data["isCanRegisterCardVirtual"] = true;
    data["nameInCard"] = "NGUYEN VAN AN";
    data["isRegisterCardVirtual"] = flag(two, "isRegisterCardVirtual", nullptr);
    data["onlineFeeAmount"] = lead.onlineFeeAmount;
    data["feeCurrency"] = "VND";
    data["uses"] = from(one, "uses", "");
    for (const char *key : {"receiveCardBranchProvince", "receiveCardBranchProvinceCode", "receiveCardBranchDistrict",
                            "receiveCardBranchDistrictCode", "receiveCardBranchName", "receiveCardBranchAddress"})
        data[key] = from(two, key, "");
    data["companyCif"] = "";
    data["isUseCurAddress"] = flag(one, "isUseCurAddress", false);
    data["pidIssueDate"] = lead.issueDate;
    data["pidIssueLoc"] = lead.issueLoc;
    return success(path, data);
}

Reply Sandbox::daoInfo(const httplib::Request &request, const std::string &path)
{
    if (request.get_param_value_count("daoNumber") != 1 || request.params.size() != 1)
        return badRequest(path, "exactly one query value \"daoNumber\" is expected");
    const auto code = request.get_param_value("daoNumber");
    for (const auto &r : referrers())
        if (r.code == code)
            return success(path, {{"id", 7000 + int(&r - &referrers()[0])}, {"name", r.name}, {"area", r.area},
                                  {"deliveryPoint", r.deliveryPoint}, {"deptLevel", r.deptLevel},
                                  {"deptParent", r.deptParent}, {"misId", r.misId}, {"HHCompany", "Tavrin"},
                                  {"HHBName", r.deliveryPoint}, {"LDCoCode", "VN0010001"}});
    return jsonReply(envelope("FAIL", "DAO-01", "Mã người giới thiệu không tồn tại", path, ojson::object()));
}

Reply Sandbox::submitFourPointOne(const httplib::Request &request, const std::string &path, Lead &lead)
{
    std::string why;
    auto body = jsonBody(request, &why);
    if (!body || !hasKeys(*body, {"gender", "residentialProvince", "residentialProvinceCode", "residentialDistrict",
                                  "residentialDistrictCode", "residentialWard", "residentialWardCode",
                                  "residentialAddress", "currentProvince", "currentDistrict", "currentWard",
                                  "currentProvinceCode", "currentDistrictCode", "currentWardCode", "currentAddress",
                                  "uses"},
                          {"isUSCitizen", "isUseCurAddress"}, &why))
        return badRequest(path, why);
    const std::string forced = forcedCode("fourPointOne");
    if (!forced.empty()) return failure(path, forced, "Thông tin địa chỉ chưa hợp lệ, vui lòng kiểm tra lại");
    lead.stepFourOne = *body;
    advance(lead, "4-1");
    return jsonReply(envelope("SUCCESS", "SUCCESS", "Cập nhật thông tin thành công", path));
}

Reply Sandbox::submitFourPointTwo(const httplib::Request &request, const std::string &path, Lead &lead)
{
    std::string why;
    auto body = jsonBody(request, &why);
    if (!body || !hasKeys(*body, {"answerQuestion", "cardRegister", "daoCode", "email", "emailRegisterOmbra",
                                  "receiveAtHomeDetail", "receiveAtHomeDistrict", "receiveAtHomeDistrictCode",
                                  "receiveAtHomeProvince", "receiveAtHomeProvinceCode", "receiveAtHomeWards",
                                  "receiveAtHomeWardsCode", "receiveCardBranchCode", "secretQuestion",
                                  "userNameRegisterOmbra", "receiveCardBranchAddress", "receiveCardBranchProvince",
                                  "receiveCardBranchProvinceCode", "receiveCardBranchDistrict",
                                  "receiveCardBranchDistrictCode", "receiveCardBranchName"},
                          {"isReceiveAtHome", "isRegisterCard", "isRegisterCardVirtual"}, &why))
        return badRequest(path, why);
    const std::string forced = forcedCode("fourPointTwo");
    if (!forced.empty()) return failure(path, forced, "Tên đăng nhập đã tồn tại, vui lòng chọn tên khác");
    lead.stepFourTwo = *body;
    advance(lead, "4-2");
    return jsonReply(envelope("SUCCESS", "SUCCESS", "Cập nhật thông tin thành công", path));
}

Reply Sandbox::registerFinalOtp(const httplib::Request &request, const std::string &path, Lead &lead)
{
    if (!request.body.empty()) return badRequest(path, "this call takes no body");
    const std::string forced = forcedCode("registerOtp");
    if (!forced.empty()) return failure(path, forced, "Không gửi được mã OTP, vui lòng thử lại sau");
    lead.finalSession = randomHex(12);
    lead.sessionOtp = m_scenario.otp;
    m_lastOtp = {{"purpose", "final"}, {"phone", lead.phone}, {"pid", lead.pid}, {"otp", lead.sessionOtp},
                 {"sessionToConfirmed", lead.finalSession}};
    return success(path, {{"jwt", ""}, {"sessionToConfirmed", lead.finalSession}, {"phoneInput", lead.phone},
                          {"phoneDB", lead.phone}, {"phoneT24", lead.phone}, {"lastStep", recordedStep(lead)},
                          {"type", leadType(lead)}, {"showData", false}},
                   "LEAD-01", "Mã OTP đã được gửi tới số điện thoại " + lead.phone);
}

Reply Sandbox::confirmFinalOtp(const httplib::Request &request, const std::string &path, Lead &lead)
{
    std::string why;
    auto body = jsonBody(request, &why);
    if (!body || !hasKeys(*body, {"sessionToConfirmed", "otp"}, {}, &why)) return badRequest(path, why);
    if (lead.finalSession.empty() || (*body)["sessionToConfirmed"] != lead.finalSession)
        return failure(path, "LEAD-07", "Phiên xác thực không hợp lệ, vui lòng gửi lại mã OTP");
    if ((*body)["otp"] != lead.sessionOtp) return failure(path, "LEAD-06", "Mã OTP không chính xác, vui lòng thử lại");
    const std::string forced = forcedCode("finalConfirm");
    if (!forced.empty()) return failure(path, forced, "Mở tài khoản không thành công, vui lòng liên hệ hotline");
    lead.finalSession.clear();
    if (lead.accountNumber.empty()) lead.accountNumber = "1900" + std::to_string(10000000 + lead.id * 7919 % 9000000);
    advance(lead, "4");
    const ojson &two = lead.stepFourTwo;
    auto from = [&](const char *key) { return two.contains(key) && two[key].is_string() ? two[key].get<std::string>() : ""; };
    const bool withCard = two.contains("isRegisterCard") && two["isRegisterCard"] == true;
    const std::string transaction = "FT" + randomHex(5);
    return success(path, {
        {"code", "00"}, {"message", "Mở tài khoản thành công"}, {"status", "SUCCESS"},
        {"cif", std::to_string(30000000 + lead.id)}, {"accountNumber", lead.accountNumber},
        {"debitCardNumber", withCard ? "970400******" + lead.pid.substr(lead.pid.size() - 4) : ""},
        {"zntUserName", from("userNameRegisterOmbra")}, {"zntReason", ""}, {"fee", lead.onlineFeeAmount},
        {"registerFATCAStatus", "SUCCESS"}, {"updateCifStatus", "SUCCESS"}, {"zntStatus", "SUCCESS"},
        {"van", ""}, {"holdStatus", lead.type == "SPECIAL" ? "HOLD" : ""}, {"timeOfHolding", ""},
        {"accountNumberTransactionId", transaction}, {"sessionId", randomHex(8)}, {"fullName", lead.fullName},
        {"cardName", withCard ? from("cardRegister") : ""}, {"addressBranch", from("receiveCardBranchAddress")},
        {"addressReceiveCard", from("receiveAtHomeDetail")}}, "SUCCESS", "Mở tài khoản thành công");
}

Reply Sandbox::contractPage(const httplib::Request &request)
{
    Lead *lead = m_leads.byToken(request.get_param_value("token"));
    if (!lead)
        return rawReply(401, "<!doctype html><html lang=\"vi\"><meta charset=\"utf-8\"><body><p>Phiên làm việc đã hết hạn.</p></body></html>",
                        "text/html; charset=utf-8");
    return rawReply(200,
                    "<!doctype html><html lang=\"vi\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                    "content=\"width=device-width\"><title>Hợp đồng mở tài khoản</title></head><body>"
                    "<h2>HỢP ĐỒNG MỞ VÀ SỬ DỤNG TÀI KHOẢN THANH TOÁN</h2><p>Khách hàng: " + lead->fullName +
                    "</p><p>Số giấy tờ tùy thân: " + lead->pid + "</p><p>Số điện thoại: " + lead->phone +
                    "</p><p>Điều 1. Khách hàng đồng ý mở tài khoản thanh toán tại Ngân hàng theo các điều kiện "
                    "giao dịch chung.</p><p>Điều 2. Khách hàng cam kết các thông tin đã cung cấp là chính xác.</p>"
                    "</body></html>",
                    "text/html; charset=utf-8");
}

Reply Sandbox::tutorialPage()
{
    return rawReply(200,
                    "<!doctype html><html lang=\"vi\"><head><meta charset=\"utf-8\"><title>Hướng dẫn</title></head>"
                    "<body><h2>Hướng dẫn sử dụng Tavrin OMBRA</h2><ol><li>Tải ứng dụng Tavrin OMBRA.</li>"
                    "<li>Đăng nhập bằng tên đăng nhập đã đăng ký.</li><li>Kích hoạt thẻ trong mục Thẻ.</li></ol>"
                    "</body></html>",
                    "text/html; charset=utf-8");
}

Reply Sandbox::cardImage(const httplib::Request &request)
{
    const auto name = request.get_param_value("fileName");
    if (name == "debit_napas.png") return rawReply(200, cardPicturePng(344, 216, 0x0B6E4F, 0x53C28B), "image/png");
    if (name == "debit_visa.png") return rawReply(200, cardPicturePng(344, 216, 0x1A1F71, 0x4B6CB7), "image/png");
    return rawReply(404, "", "image/png");
}

} // namespace sandbox
