/*
 * Serves both mock services behind one catch-all handler. A request is checked for the front's
 * secret, logged, matched against the queued faults and then routed by its path; the fault may
 * replace, patch, delay or reframe the reply before it is sent. m_mutex guards the scenario and
 * the faults, while m_stopMutex belongs to the waits, so a held reply does not block other
 * requests.
 */
#include "sandbox.h"

#include "hostile_framing.h"
#include "reply_codes.h"
#include "tls_front.h"

#include <chrono>
#include <thread>

namespace sandbox {
namespace {

std::string withoutLeadingSlashes(const std::string &path)
{
    const auto first = path.find_first_not_of('/');
    return first == std::string::npos ? std::string() : path.substr(first);
}

} // namespace

// Members are initialised in the order the class declares them, so m_scenario must be declared
// before m_initialScenario or it would copy a scenario already moved from.
Sandbox::Sandbox(Scenario scenario, std::string frontSecret)
    : m_scenario(scenario), m_initialScenario(std::move(scenario)), m_frontSecret(std::move(frontSecret))
{
}

void Sandbox::installServiceRoutes(httplib::Server &server)
{
    // Captures this, so the Sandbox must outlive the server's use of the routes.
    auto handler = [this](const httplib::Request &request, httplib::Response &response) { serve(request, response); };
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Delete(".*", handler);
    server.Patch(".*", handler);
    // uploads of tens of megabytes (face videos) are fine; the default limit is far above them
    server.set_read_timeout(30, 0);
    server.set_write_timeout(30, 0);
}

void Sandbox::serve(const httplib::Request &request, httplib::Response &response)
{
    // only the TLS front may reach this listener
    if (request.get_header_value(TlsFront::secretName) != m_frontSecret) {
        response.status = 403;
        return;
    }
    // Routes and faults are compared with this form: "//rest/v1/services/parse" becomes
    // "rest/v1/services/parse".
    const std::string path = withoutLeadingSlashes(request.path);
    if (request.method == "GET" && path == "static/logo.png") {
        // the banner's logo stands for the bank's static files, not a service call: not in the log
        const Reply logo = bannerLogo();
        response.status = logo.status;
        response.set_content(logo.body, logo.contentType);
        return;
    }
    const bool partner = path.rfind("rest/", 0) == 0;
    const int seq = m_log.record(partner ? "partner" : "account", request,
                                 unbase64(request.get_header_value(TlsFront::rawHeadersName)));
    // Taken after logging and before routing, so a faulted request is logged too and uses up one
    // of the fault's times.
    const std::optional<Fault> fault = takeFault(request.method, path);

    Reply reply;
    // A fault with its own body skips route(), so the request changes no state there.
    if (fault && fault->body) {
        reply = rawReply(fault->status.value_or(200), *fault->body, fault->contentType);
    } else {
        reply = route(request, path);
        if (fault && !fault->patch.is_null() && reply.isJson) {
            auto body = ojson::parse(reply.body, nullptr, false);
            if (!body.is_discarded()) {
                // Merge patch rules apply: a null in the patch removes that key, and nested
                // objects are merged.
                body.merge_patch(fault->patch);
                reply.body = body.dump();
            }
        }
        if (fault && fault->status) reply.status = *fault->status;
    }
    // Logged before any delay, so a test can read the reply while the client still waits.
    m_log.attachReply(seq, reply.status, reply.contentType, reply.body);

    if (fault) pause(fault->delayMs);
    // This branch returns early, so the fault's headers and bodyDelayMs have no effect together
    // with framing.
    if (fault && !fault->framing.empty()) {
        // the TLS front writes the hostile reply in place of this marker (hostile_framing.h)
        response.status = framing::markerStatus;
        // a type the HTTP library does not compress: the front reads the marker as written
        response.set_content(fault->framing + "\n" + reply.body, "application/octet-stream");
        return;
    }
    response.status = reply.status;
    if (fault)
        for (const auto &[name, value] : fault->headers) response.set_header(name, value);
    if (fault && fault->bodyDelayMs > 0) {
        // the headers and the first bytes go out at once, the rest after the delay
        auto body = std::make_shared<std::string>(reply.body);
        const int delay = fault->bodyDelayMs;
        response.set_chunked_content_provider(reply.contentType,
            [this, body, delay](size_t offset, httplib::DataSink &sink) {
                // At least one byte goes out first: a body of 5 sends 2 and then 3. An empty body
                // only waits and finishes.
                const size_t head = std::max<size_t>(1, body->size() / 2);
                if (offset == 0 && !body->empty()) {
                    if (!sink.write(body->data(), std::min(head, body->size()))) return false;
                    return true;
                }
                pause(delay);
                if (offset < body->size() && !sink.write(body->data() + offset, body->size() - offset)) return false;
                sink.done();
                return true;
            });
    } else {
        response.set_content(reply.body, reply.contentType);
    }
}

// Waits up to ms, but ends early on stop() or on a release. Once m_stopping is set, later calls
// return at once.
void Sandbox::pause(int ms)
{
    if (ms <= 0) return;
    std::unique_lock lock(m_stopMutex);
    // Comparing with the count at the start frees just the replies already waiting; one that
    // starts to wait after the release waits its own time.
    const unsigned releases = m_releases;
    m_stopped.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_stopping || m_releases != releases; });
}

void Sandbox::stop()
{
    {
        // Set under the lock, so a waiter cannot test the condition and then miss the
        // notification.
        std::lock_guard lock(m_stopMutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
}

void Sandbox::releaseHeldReplies()
{
    {
        std::lock_guard lock(m_stopMutex);
        ++m_releases;
    }
    m_stopped.notify_all();
}

// The first fault that fits wins, so the order of the list matters. An empty method or path fits
// any request.
std::optional<Fault> Sandbox::takeFault(const std::string &method, const std::string &path)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (!it->method.empty() && it->method != method) continue;
        if (!it->path.empty() && it->path != path) continue;
        // Copied first because erase destroys the element.
        Fault fault = *it;
        // A fault with times 2 serves two requests and is then removed; with times 0 it stays.
        if (it->times > 0 && --it->times == 0) m_faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

Reply Sandbox::route(const httplib::Request &request, const std::string &path)
{
    bool handled = false;
    Reply reply = path.rfind("rest/", 0) == 0 ? partnerRoute(request, path, &handled)
                                              : accountRoute(request, path, &handled);
    // Replaces whatever the route returned and echoes the path as received, slashes included.
    if (!handled) return failure(request.path, "NOT_FOUND", "Không tìm thấy đường dẫn", 404);
    return reply;
}

// Empty means that nothing is forced. It takes no lock, so callers such as partnerRoute hold
// m_mutex.
std::string Sandbox::forcedCode(const std::string &operation) const
{
    auto it = m_scenario.codes.find(operation);
    return it == m_scenario.codes.end() ? std::string() : it->second;
}

// Returns nothing when no code is forced, and the caller goes on as normal. The refusal uses HTTP
// 200; the failure shows in the envelope.
std::optional<Reply> Sandbox::forcedFailure(const std::string &operation, const std::string &path,
                                            const ojson &data) const
{
    const std::string code = forcedCode(operation);
    if (code.empty()) return std::nullopt;
    return jsonReply(envelope(m_scenario.failStatus, code, failureMessage(operation, code), path, data));
}

// Overwrites the previous note, so only the latest OTP can be read back.
void Sandbox::noteOtp(const std::string &purpose, const Lead &lead, const std::string &session)
{
    m_lastOtp = {{"purpose", purpose}, {"phone", lead.phone}, {"pid", lead.pid}, {"otp", m_scenario.otp},
                 {"sessionToConfirmed", session}};
}

void Sandbox::advance(Lead &lead, const std::string &step)
{
    lead.lastStep = step;
}

// The scenario's step is optional, so even an empty step can override the lead's own; leadType
// below treats empty as not set.
std::string Sandbox::recordedStep(const Lead &lead) const
{
    return m_scenario.lastStep.value_or(lead.lastStep);
}

std::string Sandbox::leadType(const Lead &lead) const
{
    return m_scenario.leadType.empty() ? lead.type : m_scenario.leadType;
}

} // namespace sandbox
