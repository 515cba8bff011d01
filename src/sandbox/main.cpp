// ekyc-sandbox: the local HTTPS simulator of the account-opening service and of the partner
// capture service. See --help.
#include "leads.h"
#include "sandbox.h"
#include "tls_front.h"

#include <csignal>
#include <pthread.h>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#ifndef EKYC_SANDBOX_DEFAULT_CERT_DIR
#define EKYC_SANDBOX_DEFAULT_CERT_DIR ""
#endif

namespace {

const char *kUsage =
    "usage: ekyc-sandbox [options]\n"
    "  --port N               HTTPS port on 127.0.0.1 (default 0: a free port, printed)\n"
    "  --admin-port N         admin HTTP port on 127.0.0.1 (default 0: a free port, printed)\n"
    "  --cert-dir DIR         directory with ca.pem, server.pem, server.key (default: the build's test CA)\n"
    "  --cert FILE --key FILE --ca FILE   the server certificate, its key and the CA that signed it\n"
    "  --write-settings FILE  write a settings override pointing the module at this sandbox (services and banner logo)\n"
    "  --scenario FILE        a scenario JSON object applied at start (also the state /reset returns to)\n"
    "  --otp CODE             the OTP the sandbox sends (default 123456)\n"
    "  --catalogue NAME       \"real\" (default) or \"country\" (generated, country-size)\n"
    "The first line on stdout is:\n"
    "  ekyc-sandbox listening on https://127.0.0.1:PORT/ admin http://127.0.0.1:APORT/\n";

// SIGTERM and SIGINT, taken by one thread with sigwait rather than by a handler, so that stopping
// may lock and wake the threads that serve.
sigset_t stopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

bool readFile(const std::string &path, std::string *out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    *out = text.str();
    return true;
}

// A JSON text value, escaped as JSON requires.
std::string jsonText(const std::string &value)
{
    return sandbox::ojson(value).dump();
}

} // namespace

int main(int argc, char **argv)
{
    // blocked in every thread started from here on; the stopping thread below takes them
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    int port = 0, adminPort = 0;
    std::string certDir = EKYC_SANDBOX_DEFAULT_CERT_DIR, cert, key, ca, settingsPath, scenarioPath;
    sandbox::Scenario scenario;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "ekyc-sandbox: " << arg << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--port") port = std::stoi(next());
        else if (arg == "--admin-port") adminPort = std::stoi(next());
        else if (arg == "--cert-dir") certDir = next();
        else if (arg == "--cert") cert = next();
        else if (arg == "--key") key = next();
        else if (arg == "--ca") ca = next();
        else if (arg == "--write-settings") settingsPath = next();
        else if (arg == "--scenario") scenarioPath = next();
        else if (arg == "--otp") scenario.otp = next();
        else if (arg == "--catalogue") scenario.catalogue = next();
        else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "ekyc-sandbox: unknown option " << arg << "\n" << kUsage;
            return 2;
        }
    }
    if (cert.empty()) cert = certDir + "/server.pem";
    if (key.empty()) key = certDir + "/server.key";
    if (ca.empty()) ca = certDir + "/ca.pem";
    if (scenario.catalogue != "real" && scenario.catalogue != "country") {
        std::cerr << "ekyc-sandbox: --catalogue must be real or country\n";
        return 2;
    }
    if (!scenarioPath.empty()) {
        std::string text, why;
        auto value = readFile(scenarioPath, &text) ? sandbox::ojson::parse(text, nullptr, false)
                                                   : sandbox::ojson(sandbox::ojson::value_t::discarded);
        if (value.is_discarded() || !scenario.patch(value, &why)) {
            std::cerr << "ekyc-sandbox: cannot use scenario " << scenarioPath << ": " << why << "\n";
            return 2;
        }
    }

    const std::string secret = sandbox::randomHex(16);
    sandbox::TlsFront front(cert, key, secret);
    httplib::Server service;
    if (!front.valid()) {
        std::cerr << "ekyc-sandbox: cannot load the certificate " << cert << " and key " << key << "\n";
        return 1;
    }
    httplib::Server admin;
    sandbox::Sandbox sandbox(scenario, secret);
    sandbox.installServiceRoutes(service);
    sandbox.installAdminRoutes(admin);
    sandbox.attachFront(&front);

    const int boundPort = front.bind(port);
    const int servicePort = service.bind_to_any_port("127.0.0.1");
    const int boundAdmin = adminPort == 0 ? admin.bind_to_any_port("127.0.0.1")
                                          : (admin.bind_to_port("127.0.0.1", adminPort) ? adminPort : -1);
    if (boundPort <= 0 || servicePort <= 0 || boundAdmin <= 0) {
        std::cerr << "ekyc-sandbox: cannot listen on the requested ports\n";
        return 1;
    }
    const std::string baseUrl = "https://127.0.0.1:" + std::to_string(boundPort) + "/";

    if (!settingsPath.empty()) {
        std::ofstream out(settingsPath, std::ios::trunc);
        out << "{\n  \"serviceBaseUrl\": {\"dev\": " << jsonText(baseUrl) << ", \"pilot\": " << jsonText(baseUrl)
            << ", \"prod\": " << jsonText(baseUrl) << "},\n  \"defaultLogoUrl\": " << jsonText(baseUrl + "static/logo.png")
            << ",\n  \"extraCaCertificate\": " << jsonText(ca) << "\n}\n";
        if (!out) {
            std::cerr << "ekyc-sandbox: cannot write " << settingsPath << "\n";
            return 1;
        }
    }

    // Each admin connection carries one call: an idle keep-alive connection of a test's client
    // would hold its worker, and with it the end of the process, for the keep-alive time.
    admin.set_keep_alive_max_count(1);
    // Every relayed connection holds a service worker while the module keeps it alive, and the
    // module keeps many (each service's manager, the card pictures, the uploads): more than
    // httplib's default pool of 8, which left a ninth request waiting for an idle one to expire.
    service.new_task_queue = [] { return new httplib::ThreadPool(64); };

    std::cout << "ekyc-sandbox listening on " << baseUrl << " admin http://127.0.0.1:" << boundAdmin << "/"
              << std::endl;
    std::thread adminThread([&] { admin.listen_after_bind(); });
    std::thread serviceThread([&] { service.listen_after_bind(); });
    std::thread stopping([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        // the front closes its listener and its connections (and with them those to the service)
        front.stop();
        sandbox.stop();
    });
    front.run(servicePort);
    service.stop();
    admin.stop();
    serviceThread.join();
    adminThread.join();
    stopping.join();
    return 0;
}
