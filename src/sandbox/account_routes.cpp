// The account-opening service: its routes, step one with the OTP, and step two (special numbers).
#include "data/reference_data.h"
#include "reply_codes.h"
#include "request_checks.h"
#include "sandbox.h"

#include <algorithm>

namespace sandbox {
namespace {

// Both prefixes carry no leading slash, so accountRoute must be given path in that same form; the
// untouched request.path goes into the replies instead.
const std::string kPublic = "user-api/lead-auth/public/api/";
const std::string kPrivate = "user-api/lead-auth/private/api/";

// Builds a ten-digit number from the last six characters of pid: 001090001234 gives 0903001234.
// The pid needs at least six characters, because a shorter one makes size() - 6 wrap around and
// substr throw.
std::string bankPhoneOf(const std::string &pid)
{
    return "0903" + pid.substr(pid.size() - 6);
}

// registerLead passes these names to hasKeys for both register and update-phone; a body that does
// not satisfy the check is answered with badRequest before any lead is looked up.
const std::vector<std::string> kStepOneKeys{"phone", "pid", "channel", "partnerCode", "referralCode", "campaignId",
    "adjustAdid", "adjustNetworkName", "adjustCampaignName", "adjustTrackerName", "adjustAdgroupName",
    "adjustCreativeName"};

// The step-one names plus sessionToConfirmed and otp. A field added to both calls has to be
// entered in both lists.
const std::vector<std::string> kConfirmKeys{"phone", "pid", "channel", "sessionToConfirmed", "otp", "partnerCode",
    "referralCode", "campaignId", "adjustAdid", "adjustNetworkName", "adjustCampaignName", "adjustTrackerName",
    "adjustAdgroupName", "adjustCreativeName"};

} // namespace

// Dispatches on exact method and path. handled starts true and is put back to false only where no
// route matched, so the returned Reply has meaning only while it is true.
Reply Sandbox::accountRoute(const httplib::Request &request, const std::string &path, bool *handled)
{
    *handled = true;
    const auto &method = request.method;
    const std::string &wirePath = request.path;

    // These three routes are answered before the lock is taken, so a handler that starts to use
    // leads or the scenario has to move below it.
    if (method == "GET" && path == "tutorial") return tutorialPage();
    if (method == "GET" && path == kPublic + "card/images") return cardImage(request);
    if (method == "GET" && path == "user-api/static/province/find-all") return provinces(request, wirePath);

    // Held until the reply is built. The admin routes replace the scenario and clear the leads
    // under the same mutex, so the Lead pointer found below stays valid for the whole request.
    std::lock_guard lock(m_mutex);
    if (method == "GET" && path == "contract") return contractPage(request);
    if (method == "POST" && path == kPublic + "register") return registerLead(request, wirePath, false);
    if (method == "POST" && path == kPublic + "update-phone") return registerLead(request, wirePath, true);
    if (method == "POST" && path == kPublic + "confirmOTP") return confirmStepOneOtp(request, wirePath);

    if (path.rfind(kPrivate, 0) != 0) {
        *handled = false;
        return {};
    }
    // The token is examined before the operation name: an unknown private path without a valid
    // token is answered as unauthorized, and with one it comes back as not handled.
    Lead *lead = m_leads.byToken(bearerToken(request));
    if (!lead) return unauthorized(wirePath);
    return privateRoute(request, path.substr(kPrivate.size()), wirePath, *lead, handled);
}

// Runs with m_mutex already held by accountRoute, and lead is the owner of the bearer token.
// Handlers therefore take the lead from here and not from a pid in the body.
Reply Sandbox::privateRoute(const httplib::Request &request, const std::string &op, const std::string &path,
                            Lead &lead, bool *handled)
{
    if (request.method == "POST") {
        if (op == "search/special-account") return searchSpecial(request, path);
        if (op == "select/special-account") return selectSpecial(request, path, lead);
        if (op == "un-selected/special-account") return unselectSpecial(request, path, lead);
        if (op == "pid/front") return uploadIdFront(request, path, lead);
        if (op == "pid/back") return uploadIdBack(request, path, lead);
        if (op == "pid/liveness") return uploadLiveness(request, path, lead);
        if (op == "additional/information") return submitStepFour(request, path, lead, false);
        if (op == "stepFourSubmit") return submitStepFour(request, path, lead, true);
        if (op == "registerOTP") return registerFinalOtp(request, path, lead);
        if (op == "confirmOTP") return confirmFinalOtp(request, path, lead);
    } else if (request.method == "GET") {
        if (op == "get-lead") return leadInfo41(path, lead);
        if (op == "leadInfo") return leadInfo42(path, lead);
        if (op == "daoInfo") return daoInfo(request, path);
        if (op == "cardInfo") return cardInfo(path);
    }
    *handled = false;
    return {};
}

// Serves register and update-phone. After validation the code comes from the scenario if it forces
// one, otherwise from the stored lead, and that code decides whether the reply carries an OTP
// session, a phone conflict or a token.
Reply Sandbox::registerLead(const httplib::Request &request, const std::string &path, bool changePhone)
{
    const std::string operation = changePhone ? "updatePhone" : "register";
    std::string why;
    auto body = jsonBody(request, &why);
    if (!body || !hasKeys(*body, kStepOneKeys, {}, &why)) return badRequest(path, why);
    const std::string phone = (*body)["phone"], pid = (*body)["pid"];
    // The phone must be exactly 10 digits and the pid 9 or 12. This also guarantees the six
    // characters that bankPhoneOf cuts off.
    if (phone.size() != 10 || !allDigits(phone) || !(pid.size() == 9 || pid.size() == 12) || !allDigits(pid))
        return failure(path, "LEAD-98", failureMessage("register", "LEAD-98"));

    // A forced code is consulted only after validation, so malformed input gets its own error even
    // in a forced scenario. The dereference relies on forcedFailure having a value whenever
    // isFailureCode is true.
    std::string code = forcedCode(operation);
    if (isFailureCode(operation, code)) return *forcedFailure(operation, path);
    // Must come before findOrCreate below, after which every pid would be known and the
    // unknown-pid case of update-phone could not be told apart.
    Lead *known = m_leads.byPid(pid);
    const auto &existing = m_scenario.existingCustomerPids;
    const bool existingCustomer = std::find(existing.begin(), existing.end(), pid) != existing.end();
    // A stored pid with another phone gives LEAD-02, even for an existing customer; otherwise an
    // existing customer gets LEAD-09 and anyone else LEAD-01. For update-phone an unknown pid
    // leaves the code empty, which becomes the LEAD-97 failure below.
    if (code.empty()) {
        if (changePhone) code = known ? "LEAD-01" : "";
        else if (known && known->phone != phone) code = "LEAD-02";
        else code = existingCustomer ? "LEAD-09" : "LEAD-01";
    }
    if (code.empty()) return failure(path, "LEAD-97", failureMessage("updatePhone", "LEAD-97"));

    Lead &lead = m_leads.findOrCreate(pid, phone);
    // Once set, the flag stays with the lead, even if a later scenario no longer lists its pid.
    lead.existingCustomer = lead.existingCustomer || existingCustomer;
    // Stored before bankPhone is derived, so that a lead who is not an existing customer sees the
    // new number in phoneDB and phoneT24.
    if (changePhone) lead.phone = phone;
    const std::string bankPhone = lead.existingCustomer ? bankPhoneOf(pid) : lead.phone;

    ojson data{{"jwt", ""}, {"sessionToConfirmed", ""}, {"phoneInput", phone}, {"phoneDB", bankPhone},
               {"phoneT24", bankPhone}, {"lastStep", recordedStep(lead)}, {"type", leadType(lead)}, {"showData", false}};
    std::string message;
    if (code == "LEAD-01" || code == "LEAD-09") {
        // The session belongs to this lead's registration, where confirmStepOneOtp later looks it
        // up by pid. The expected OTP is the scenario's at this moment.
        const std::string session = lead.registration.issue(m_scenario.otp);
        data["sessionToConfirmed"] = session;
        noteOtp("register", lead, session);
        message = "Mã OTP đã được gửi tới số điện thoại " + (code == "LEAD-09" ? bankPhone : lead.phone);
    } else if (code == "LEAD-02") {
        // Shows the number already on record. jwt and sessionToConfirmed stay empty, so this reply
        // gives the caller nothing to confirm.
        data["phoneDB"] = lead.phone;
        message = "Số giấy tờ đã được đăng ký với số điện thoại khác";
    } else {
        // a lead that resumes without an OTP: the service hands the token back at once
        data["jwt"] = m_leads.issueToken(lead);
        // Only a lead without a recorded step is moved to step 1; one that stopped later keeps its
        // place. lastStep is then read again because data was filled before this change.
        if (lead.lastStep.empty()) advance(lead, "1");
        data["lastStep"] = recordedStep(lead);
        message = "Quý khách đã có hồ sơ đăng ký, vui lòng tiếp tục";
    }
    return success(path, data, code, message);
}

// Finds the lead by pid and checks session and OTP against its registration; the phone in the body
// is only echoed back. The token is issued last, after the forced outcomes that end without one.
Reply Sandbox::confirmStepOneOtp(const httplib::Request &request, const std::string &path)
{
    std::string why;
    auto body = jsonBody(request, &why);
    if (!body || !hasKeys(*body, kConfirmKeys, {}, &why)) return badRequest(path, why);
    const std::string forced = forcedCode("confirmOtp");
    if (isFailureCode("confirmOtp", forced)) return *forcedFailure("confirmOtp", path);
    Lead *lead = m_leads.byPid((*body)["pid"]);
    const std::string session = (*body)["sessionToConfirmed"];
    // An unknown pid is treated like an unknown session, so both get LEAD-07, and lead is non-null
    // past the two checks below.
    const auto check = lead ? lead->registration.check(session, (*body)["otp"]) : OtpSessions::Check::unknownSession;
    if (check == OtpSessions::Check::unknownSession) return failure(path, "LEAD-07", failureMessage("confirmOtp", "LEAD-07"));
    if (check == OtpSessions::Check::wrongOtp) return failure(path, "LEAD-06", failureMessage("confirmOtp", "LEAD-06"));

    const std::string bankPhone = lead->existingCustomer ? bankPhoneOf(lead->pid) : lead->phone;
    ojson data{{"id", lead->id}, {"jwt", ""}, {"sessionToConfirmed", session}, {"phoneInput", (*body)["phone"]},
               {"phoneDB", bankPhone}, {"phoneT24", bankPhone}, {"lastStep", recordedStep(*lead)},
               {"type", leadType(*lead)}, {"showData", false}};
    // LEAD-04 and LEAD-05 are success replies that stop here: jwt stays empty, the session is not
    // confirmed and the step does not move.
    if (forced == "LEAD-04")
        return success(path, data, forced, "Quý khách đã sở hữu tài khoản Tavrin OMBRA");
    if (forced == "LEAD-05")
        return success(path, data, forced, "Quý khách vui lòng tải ứng dụng Tavrin OMBRA để tiếp tục mở tài khoản");

    // a repeat of a confirmation whose reply was lost answers the same way, with a token again
    if (check == OtpSessions::Check::fresh) lead->registration.confirm(session);
    if (lead->lastStep.empty()) advance(*lead, "1");
    data["jwt"] = m_leads.issueToken(*lead);
    data["lastStep"] = recordedStep(*lead);
    return success(path, data, forced.empty() ? "LEAD-00" : forced, "Xác thực OTP thành công");
}

// Reads no lead: the reply depends on range, suffix and the scenario alone. A range can cover
// several groups, and each becomes its own array in data.
Reply Sandbox::searchSpecial(const httplib::Request &request, const std::string &path)
{
    std::string why;
    auto body = jsonBody(request, &why);
    if (!body || !hasKeys(*body, {"range", "suffix"}, {"isPhone"}, &why)) return badRequest(path, why);
    const std::string range = (*body)["range"], suffix = (*body)["suffix"];
    const auto groups = groupsOfRange(range);
    if (groups.empty()) return badRequest(path, "unknown range " + range);
    // An empty suffix skips the digit test and is passed on to specialNumbers as it is.
    if (!suffix.empty() && !allDigits(suffix)) return failure(path, "ACC-02", "Số tài khoản chỉ gồm các chữ số");
    if (auto forced = forcedFailure("search", path)) return *forced;
    ojson data = ojson::object();
    for (int group : groups) {
        ojson list = ojson::array();
        for (const auto &n : specialNumbers(group, suffix))
            list.push_back({{"account", n.account}, {"onlineFeeAmount", n.onlineFee},
                            {"offlineFeeAmount", n.offlineFee}, {"feeCurrency", "VND"}, {"vatAmount", n.vat},
                            {"vipCode", n.vipCode}});
        // The key is built from the group number, so group 6 becomes vip6. A group without matches
        // still appears, with an empty array.
        data["vip" + std::to_string(group)] = list;
    }
    return success(path, data);
}

// Puts the chosen number on the lead. Nothing is written until the checks and the forced failure
// are past, so a refused choice leaves the earlier one in place.
Reply Sandbox::selectSpecial(const httplib::Request &request, const std::string &path, Lead &lead)
{
    std::string why;
    auto body = jsonBody(request, &why);
    if (!body || !hasKeys(*body, {"accountNumber"}, {"isPhone"}, &why)) return badRequest(path, why);
    const std::string account = (*body)["accountNumber"];
    // A missing isPhone, or one that is not a boolean, counts as false, and the number is then
    // handled as a special one.
    const bool isPhone = (*body)["isPhone"].is_boolean() && (*body)["isPhone"].get<bool>();
    if (!allDigits(account)) return failure(path, "ACC-02", "Số tài khoản không hợp lệ");
    if (isPhone && account != lead.phone)
        return failure(path, "ACC-03", "Số tài khoản phải trùng với số điện thoại đăng ký");
    if (auto forced = forcedFailure("select", path)) return *forced;
    lead.accountNumber = account;
    lead.type = isPhone ? "" : "SPECIAL";
    const int length = int(account.size());
    // Accounts of up to 4 digits use group 3; longer ones use their own length, so 6 digits look
    // in group 6. The fee is that of the first number listed there, and 0 for a phone account or
    // an empty group.
    const auto offered = specialNumbers(length <= 4 ? 3 : length, "");
    lead.onlineFeeAmount = isPhone || offered.empty() ? "0" : offered.front().onlineFee;
    advance(lead, "2");
    const std::string now = timestamp();
    // The ids derive from the lead: lead 7 gives id 71 and alCode AL7, the same on each repeat.
    return success(path, {{"id", lead.id * 10 + 1}, {"accountNumber", account}, {"status", "HOLD"},
                          {"createdDate", now}, {"updatedDate", now}, {"alCode", "AL" + std::to_string(lead.id)}});
}

// Undoes selectSpecial by clearing the three fields it sets, yet still records step 2. The reply
// is a bare envelope without data.
Reply Sandbox::unselectSpecial(const httplib::Request &request, const std::string &path, Lead &lead)
{
    if (!request.body.empty()) return badRequest(path, "this call takes no body");
    if (auto forced = forcedFailure("unselect", path, nullptr)) return *forced;
    lead.accountNumber.clear();
    lead.type.clear();
    lead.onlineFeeAmount.clear();
    advance(lead, "2");
    return jsonReply(envelope("SUCCESS", "SUCCESS", "Thành công", path));
}

} // namespace sandbox
