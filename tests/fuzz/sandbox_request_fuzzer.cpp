// A client's bytes to the sandbox, as they arrive after TLS: the TLS front rewrites them request
// by request, then the service listener reads each request (heads, JSON bodies, multipart
// uploads, queries) and the simulated services answer it, in memory.
// - The front's rewrite does not depend on how the bytes were split into reads.
// - No request makes a service throw (the service promises a 400 with a reason instead).
// - Every reply the record keeps as JSON is JSON.
// "@TOKEN@" in the input stands for a bearer token the sandbox issued, so that the private
// routes are reached too.
#include "fuzz_check.h"

#include "request_rewriter.h"
#include "sandbox.h"

#include <string>

namespace {

const std::string kSecret = "front-secret";

// One connection's bytes in memory: reads come from the input, writes are kept.
class MemoryStream : public httplib::Stream {
public:
    explicit MemoryStream(std::string input) : m_input(std::move(input)) {}
    bool atEnd() const { return m_at >= m_input.size(); }
    const std::string &output() const { return m_output; }

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char *ptr, size_t size) override
    {
        const size_t n = std::min(size, m_input.size() - m_at);
        std::copy_n(m_input.data() + m_at, n, ptr);
        m_at += n;
        return ssize_t(n);
    }
    ssize_t write(const char *ptr, size_t size) override
    {
        m_output.append(ptr, size);
        return ssize_t(size);
    }
    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        ip = "127.0.0.1";
        port = 40000;
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        ip = "127.0.0.1";
        port = 443;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    std::string m_input, m_output;
    size_t m_at = 0;
};

// A server that reads its requests from memory instead of a socket.
class MemoryServer : public httplib::Server {
public:
    MemoryServer()
    {
        set_exception_handler([](const httplib::Request &, httplib::Response &, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "the service threw: %s\n", e.what());
            }
            FUZZ_CHECK(false, "a request made the service throw");
        });
    }
    // Serves every request in the bytes, as on one kept-alive connection; returns what it wrote.
    std::string serve(std::string bytes)
    {
        MemoryStream stream(std::move(bytes));
        for (int i = 0; i < 64 && !stream.atEnd(); ++i) {
            bool closed = false;
            if (!process_request(stream, false, closed, [](httplib::Request &) {}) || closed) break;
        }
        return stream.output();
    }
};

// The body of the admin interface's answer to one request.
std::string adminCall(sandbox::Sandbox &box, const std::string &method, const std::string &path, const std::string &body)
{
    MemoryServer admin;
    box.installAdminRoutes(admin);
    const std::string answer = admin.serve(method + " " + path + " HTTP/1.1\r\nHost: admin\r\nContent-Length: "
                                           + std::to_string(body.size()) + "\r\n\r\n" + body);
    const auto bodyStart = answer.find("\r\n\r\n");
    return bodyStart == std::string::npos ? std::string() : answer.substr(bodyStart + 4);
}

std::string rewrittenWhole(const std::string &bytes)
{
    sandbox::RequestRewriter front(kSecret);
    return front.feed(bytes.data(), bytes.size());
}

// The same bytes in reads of growing, uneven sizes.
std::string rewrittenInPieces(const std::string &bytes)
{
    sandbox::RequestRewriter front(kSecret);
    std::string out;
    size_t at = 0, piece = 1;
    while (at < bytes.size()) {
        const size_t n = std::min(piece, bytes.size() - at);
        out += front.feed(bytes.data() + at, n);
        at += n;
        piece = piece * 3 + 1;
    }
    return out;
}

void replaceAll(std::string &text, const std::string &from, const std::string &to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    sandbox::Sandbox box(sandbox::Scenario{}, kSecret);
    const auto session = sandbox::ojson::parse(adminCall(box, "POST", "/session", "{}"), nullptr, false);
    std::string bytes(reinterpret_cast<const char *>(data), size);
    if (session.is_object() && session.contains("token")) replaceAll(bytes, "@TOKEN@", session["token"].get<std::string>());

    const std::string rewritten = rewrittenWhole(bytes);
    FUZZ_CHECK(rewrittenInPieces(bytes) == rewritten, "the front's rewrite depends on how the bytes were read");

    MemoryServer service;
    box.installServiceRoutes(service);
    service.serve(rewritten);

    const auto record = sandbox::ojson::parse(adminCall(box, "GET", "/requests", ""), nullptr, false);
    FUZZ_CHECK(record.is_array(), "the request record is not a JSON list");
    for (const auto &entry : record) {
        if (!entry.contains("reply")) continue;
        const auto &reply = entry["reply"];
        if (reply.value("contentType", "").rfind("application/json", 0) != 0 || !reply.contains("body")) continue;
        const auto body = reply["body"].get<std::string>();
        FUZZ_CHECK(!sandbox::ojson::parse(body, nullptr, false).is_discarded(), "a JSON reply is not JSON");
    }
    return 0;
}
