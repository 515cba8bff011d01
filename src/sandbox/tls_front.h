#pragma once
#include "request_rewriter.h"

#include <atomic>
#include <string>

namespace sandbox {

// The public HTTPS listener. It terminates TLS itself and relays each connection to the service
// listener on a private loopback port, adding to every request the header block exactly as it
// arrived (order, case, empty values) and a per-run secret that the service listener requires.
// httplib drops header lines with an empty value while parsing, and the module must send some of
// those ("partnerCode", "campaignCode"), so the record has to come from the raw bytes. It also plays
// the framing faults that no HTTP library would write (hostile_framing.h).
class TlsFront {
public:
    static constexpr const char *rawHeadersName = RequestRewriter::rawHeadersName;
    static constexpr const char *secretName = RequestRewriter::secretName;

    TlsFront(std::string certPath, std::string keyPath, std::string secret);
    ~TlsFront();

    bool valid() const { return m_ctx != nullptr; }
    // Binds 127.0.0.1:port (0 = any free port); returns the port or -1.
    int bind(int port);
    // Accepts connections until stop(), relaying each to 127.0.0.1:backendPort.
    void run(int backendPort);
    void stop();
    // Closes the listening socket and the open connections for ms milliseconds (0 reopens it now),
    // so that connections are refused as by a server that is down; waits until that holds.
    void refuseFor(int ms);

private:
    void relay(int clientFd, int backendPort);
    // Writes a framing fault's hostile reply (the marker's body: its kind, a line break, the normal
    // reply) in place of the marker, then holds the connection open when the kind says so.
    void playHostile(void *ssl, int clientFd, const std::string &marker);
    // Opens or closes the listening socket as the refusal deadline says (on the run thread).
    void followRefusal();
    bool refusing() const;

    void *m_ctx = nullptr;   // SSL_CTX
    std::string m_secret;
    int m_listenFd = -1;
    int m_port = 0;
    std::atomic<long long> m_refuseUntilMs{0};   // steady-clock milliseconds
    std::atomic<bool> m_listening{false};
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_active{0};
};

} // namespace sandbox
