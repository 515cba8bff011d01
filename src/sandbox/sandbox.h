#pragma once
#include "leads.h"
#include "replies.h"
#include "request_log.h"
#include "scenario.h"

#include <httplib.h>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace sandbox {

// The simulated account-opening service and partner capture service behind one HTTPS listener,
// with the admin interface on its own loopback listener.
class TlsFront;

class Sandbox {
public:
    // frontSecret: the secret the TLS front adds to every request it relays
    Sandbox(Scenario scenario, std::string frontSecret);

    // Routes of the public (HTTPS) side and of the admin side.
    void installServiceRoutes(httplib::Server &server);
    void installAdminRoutes(httplib::Server &server);
    // The public listener, which the admin interface can close for a while (refused connections).
    void attachFront(TlsFront *front) { m_front = front; }
    // The process is stopping: replies held back by a delay fault go out now, so that the
    // listeners' workers can end.
    void stop();
    // Replies held back by a delay fault go out now (the faults were cleared).
    void releaseHeldReplies();

private:
    // one request of either service: record, route, apply faults, send
    void serve(const httplib::Request &request, httplib::Response &response);
    // Waits ms milliseconds, or less when the sandbox stops meanwhile.
    void pause(int ms);
    std::optional<Fault> takeFault(const std::string &method, const std::string &path);
    Reply route(const httplib::Request &request, const std::string &path);
    Reply accountRoute(const httplib::Request &request, const std::string &path, bool *handled);
    Reply privateRoute(const httplib::Request &request, const std::string &op, const std::string &path, Lead &lead,
                       bool *handled);
    Reply partnerRoute(const httplib::Request &request, const std::string &path, bool *handled);

    // step one and two (account_routes.cpp); called with m_mutex held, as are all below
    Reply registerLead(const httplib::Request &request, const std::string &path, bool changePhone);
    Reply confirmStepOneOtp(const httplib::Request &request, const std::string &path);
    Reply searchSpecial(const httplib::Request &request, const std::string &path);
    Reply selectSpecial(const httplib::Request &request, const std::string &path, Lead &lead);
    Reply unselectSpecial(const httplib::Request &request, const std::string &path, Lead &lead);
    // step three (id_routes.cpp)
    Reply uploadIdFront(const httplib::Request &request, const std::string &path, Lead &lead);
    Reply uploadIdBack(const httplib::Request &request, const std::string &path, Lead &lead);
    Reply uploadLiveness(const httplib::Request &request, const std::string &path, Lead &lead);
    // step four reads (lead_routes.cpp)
    Reply leadInfo41(const std::string &path, const Lead &lead);
    Reply leadInfo42(const std::string &path, const Lead &lead);
    Reply daoInfo(const httplib::Request &request, const std::string &path);
    Reply cardInfo(const std::string &path);
    Reply provinces(const httplib::Request &request, const std::string &path);   // takes m_mutex itself
    // step four submissions, the final OTP and the pages (final_routes.cpp)
    // the step 4.1 or 4.2 form
    Reply submitStepFour(const httplib::Request &request, const std::string &path, Lead &lead, bool pointTwo);
    Reply registerFinalOtp(const httplib::Request &request, const std::string &path, Lead &lead);
    Reply confirmFinalOtp(const httplib::Request &request, const std::string &path, Lead &lead);
    ojson openAccount(Lead &lead);
    Reply contractPage(const httplib::Request &request);
    Reply tutorialPage();
    Reply cardImage(const httplib::Request &request);
    Reply bannerLogo();

    std::string forcedCode(const std::string &operation) const;
    // The failure the scenario forces on an operation, if it forces one.
    std::optional<Reply> forcedFailure(const std::string &operation, const std::string &path,
                                       const ojson &data = ojson::object()) const;
    void advance(Lead &lead, const std::string &step);
    std::string recordedStep(const Lead &lead) const;
    std::string leadType(const Lead &lead) const;
    void noteOtp(const std::string &purpose, const Lead &lead, const std::string &session);

    std::mutex m_mutex;          // guards the scenario, faults, leads and the last OTP
    Scenario m_scenario;
    Scenario m_initialScenario;
    std::vector<Fault> m_faults;
    Leads m_leads;
    ojson m_lastOtp = ojson::object();
    RequestLog m_log;
    std::string m_frontSecret;
    TlsFront *m_front = nullptr;
    std::mutex m_stopMutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    unsigned m_releases = 0;   // how many times the held replies were let go
};

} // namespace sandbox
