#pragma once
#include "leads.h"
#include "replies.h"
#include "request_log.h"
#include "scenario.h"

#include <httplib.h>
#include <mutex>
#include <vector>

namespace sandbox {

// The simulated account-opening service and partner capture service behind one HTTPS listener,
// with the admin interface on its own loopback listener.
class Sandbox {
public:
    // frontSecret: the secret the TLS front adds to every request it relays
    Sandbox(Scenario scenario, std::string frontSecret);

    // Routes of the public (HTTPS) side and of the admin side.
    void installServiceRoutes(httplib::Server &server);
    void installAdminRoutes(httplib::Server &server);

private:
    // one request of either service: record, route, apply faults, send
    void serve(const httplib::Request &request, httplib::Response &response);
    Reply route(const httplib::Request &request, const std::string &path);
    Reply accountRoute(const httplib::Request &request, const std::string &path, bool *handled);
    Reply partnerRoute(const httplib::Request &request, const std::string &path, bool *handled);

    // account-opening operations (account_routes.cpp); called with m_mutex held
    Reply registerLead(const httplib::Request &request, const std::string &path, bool changePhone);
    Reply confirmStepOneOtp(const httplib::Request &request, const std::string &path);
    Reply searchSpecial(const httplib::Request &request, const std::string &path, Lead &lead);
    Reply selectSpecial(const httplib::Request &request, const std::string &path, Lead &lead);
    Reply unselectSpecial(const httplib::Request &request, const std::string &path, Lead &lead);
    Reply uploadId(const httplib::Request &request, const std::string &path, Lead &lead, bool front);
    Reply uploadLiveness(const httplib::Request &request, const std::string &path, Lead &lead);
    Reply leadInfo41(const std::string &path, const Lead &lead);
    Reply leadInfo42(const std::string &path, const Lead &lead);
    Reply daoInfo(const httplib::Request &request, const std::string &path);
    Reply submitFourPointOne(const httplib::Request &request, const std::string &path, Lead &lead);
    Reply submitFourPointTwo(const httplib::Request &request, const std::string &path, Lead &lead);
    Reply registerFinalOtp(const httplib::Request &request, const std::string &path, Lead &lead);
    Reply confirmFinalOtp(const httplib::Request &request, const std::string &path, Lead &lead);
    Reply contractPage(const httplib::Request &request);
    Reply tutorialPage();
    Reply cardImage(const httplib::Request &request);

    std::string forcedCode(const std::string &operation) const;
    void advance(Lead &lead, const std::string &step);
    std::string recordedStep(const Lead &lead) const;
    std::string leadType(const Lead &lead) const;

    std::mutex m_mutex;          // guards the scenario, faults, leads and the last OTP
    Scenario m_scenario;
    Scenario m_initialScenario;
    std::vector<Fault> m_faults;
    Leads m_leads;
    ojson m_lastOtp = ojson::object();
    RequestLog m_log;
    std::string m_frontSecret;
};

} // namespace sandbox
