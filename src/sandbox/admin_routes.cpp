// The admin interface (its own loopback listener, never the public one): scenarios, faults, the
// last OTP sent, leads and sessions, and the record of every request received.
#include "sandbox.h"
#include "tls_front.h"

namespace sandbox {
namespace {

// Invalid UTF-8 is replaced during the dump. With the library's default handler such bytes in a
// string would make dump throw and the reply would be lost.
void sendJson(httplib::Response &response, const ojson &body, int status = 200)
{
    response.status = status;
    response.set_content(body.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void sendError(httplib::Response &response, const std::string &why, int status = 400)
{
    sendJson(response, {{"error", why}}, status);
}

// An empty body counts as {}, so routes whose fields are optional can be posted to without one. On
// bad JSON the 400 reply is already written when nullopt comes back, and the caller only has to
// return.
std::optional<ojson> parsed(const httplib::Request &request, httplib::Response &response)
{
    auto body = ojson::parse(request.body.empty() ? std::string("{}") : request.body, nullptr, false);
    if (body.is_discarded()) {
        sendError(response, "the body is not JSON");
        return std::nullopt;
    }
    return body;
}

} // namespace

// The handlers capture this, so the Sandbox has to outlive the server. State shared with the
// public routes is touched under m_mutex; the request log and the front are used without it.
void Sandbox::installAdminRoutes(httplib::Server &server)
{
    server.Get("/health", [](const httplib::Request &, httplib::Response &res) { sendJson(res, {{"ok", true}}); });

    server.Get("/scenario", [this](const httplib::Request &, httplib::Response &res) {
        std::lock_guard lock(m_mutex);
        sendJson(res, m_scenario.toJson());
    });
    server.Post("/scenario", [this](const httplib::Request &req, httplib::Response &res) {
        auto body = parsed(req, res);
        if (!body) return;
        std::lock_guard lock(m_mutex);
        // The patch is applied to a copy, so a body rejected halfway through leaves the running
        // scenario as it was.
        Scenario next = m_scenario;
        std::string why;
        if (!next.patch(*body, &why)) return sendError(res, why);
        m_scenario = next;
        sendJson(res, m_scenario.toJson());
    });
    // Returns to the scenario kept in m_initialScenario. The inner block ends the lock before the
    // log, the held replies and the front are dealt with.
    server.Post("/reset", [this](const httplib::Request &, httplib::Response &res) {
        {
            std::lock_guard lock(m_mutex);
            m_scenario = m_initialScenario;
            m_faults.clear();
            m_leads.clear();
            m_lastOtp = ojson::object();
        }
        m_log.clear();
        // Comes after the faults are cleared, so a request arriving once the held replies are let
        // go does not meet an old fault.
        releaseHeldReplies();
        // Zero ends a refusal still running, as DELETE /refuse does. m_front may be null, and then
        // there is nothing to reopen.
        if (m_front) m_front->refuseFor(0);
        sendJson(res, {{"ok", true}});
    });

    server.Get("/faults", [this](const httplib::Request &, httplib::Response &res) {
        std::lock_guard lock(m_mutex);
        ojson list = ojson::array();
        for (const auto &f : m_faults) list.push_back(f.toJson());
        sendJson(res, list);
    });
    server.Post("/faults", [this](const httplib::Request &req, httplib::Response &res) {
        auto body = parsed(req, res);
        if (!body) return;
        std::string why;
        auto fault = Fault::fromJson(*body, &why);
        if (!fault) return sendError(res, why);
        std::lock_guard lock(m_mutex);
        // Faults are appended in the order posted and not merged, so posting the same one twice
        // stores it twice.
        m_faults.push_back(*fault);
        sendJson(res, fault->toJson());
    });
    server.Delete("/faults", [this](const httplib::Request &, httplib::Response &res) {
        {
            std::lock_guard lock(m_mutex);
            m_faults.clear();
        }
        releaseHeldReplies();
        sendJson(res, {{"ok", true}});
    });

    server.Get("/otp", [this](const httplib::Request &, httplib::Response &res) {
        std::lock_guard lock(m_mutex);
        // An empty object after a reset, until the next OTP is noted.
        sendJson(res, m_lastOtp);
    });
    server.Get("/leads", [this](const httplib::Request &, httplib::Response &res) {
        std::lock_guard lock(m_mutex);
        sendJson(res, m_leads.toJson());
    });
    // A lead that has confirmed its OTP, for tests that start past step one, or a returning
    // customer at a recorded step and type: {"phone", "pid", "lastStep", "type"} -> {"token", "lead"}.
    server.Post("/session", [this](const httplib::Request &req, httplib::Response &res) {
        auto body = parsed(req, res);
        if (!body) return;
        // Each field has a default, so an empty body is enough to get a usable token.
        const std::string phone = body->value("phone", "0912345678"), pid = body->value("pid", "001090001234");
        std::lock_guard lock(m_mutex);
        Lead &lead = m_leads.findOrCreate(pid, phone);
        // The body's step wins, then the lead's own, then 1. It is assigned directly and not
        // through advance, so a test can also set a lead back: one at step 4 posted with lastStep
        // 2 is at 2 afterwards.
        lead.lastStep = body->value("lastStep", lead.lastStep.empty() ? std::string("1") : lead.lastStep);
        lead.type = body->value("type", lead.type);
        const std::string token = m_leads.issueToken(lead);
        sendJson(res, {{"token", token}, {"lead", lead.toJson()}});
    });

    // The public listener closes for a while: connections are refused, as by a server that is down.
    server.Post("/refuse", [this](const httplib::Request &req, httplib::Response &res) {
        auto body = parsed(req, res);
        if (!body) return;
        // A missing ms becomes null and fails the integer test below, as do 1.5 and "100". That
        // test has to stay first, because get<int> throws on a string or null.
        const auto ms = body->value("ms", ojson());
        if (!ms.is_number_integer() || ms.get<int>() < 1 || ms.get<int>() > 600000)
            return sendError(res, "ms must be a whole number of milliseconds from 1 to 600000");
        // Checked after the range, so a bad ms gives 400 even where there is no front; a good one
        // then gives 503.
        if (!m_front) return sendError(res, "no public listener", 503);
        m_front->refuseFor(ms.get<int>());
        sendJson(res, {{"refusingMs", ms}});
    });
    server.Delete("/refuse", [this](const httplib::Request &, httplib::Response &res) {
        if (m_front) m_front->refuseFor(0);
        sendJson(res, {{"ok", true}});
    });

    server.Get("/requests", [this](const httplib::Request &, httplib::Response &res) { sendJson(res, m_log.entries()); });
    server.Delete("/requests", [this](const httplib::Request &, httplib::Response &res) {
        m_log.clear();
        sendJson(res, {{"ok", true}});
    });
}

} // namespace sandbox
