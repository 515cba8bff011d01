/*
 * Ends TLS on a loopback port and passes each connection's bytes to a plain service port, with one
 * detached thread per client. Client bytes go through a RequestRewriter; service bytes go through
 * MarkerScanner, and a marker reply found there makes playHostile write a broken reply instead and
 * ends the connection. While run is going, it alone opens and closes the listening socket;
 * refuseFor and stop only set atomics that run and the relays poll. Call bind before run, and let
 * run return before the object is destroyed.
 */
#include "tls_front.h"

#include "hostile_framing.h"
#include "request_rewriter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace sandbox {
namespace {

long long steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool sendAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        // One send may take only part of the data. MSG_NOSIGNAL turns a closed peer into an error
        // return instead of a SIGPIPE, which by default ends the process.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool writeAll(SSL *ssl, const char *data, size_t size)
{
    while (size > 0) {
        // SSL_write takes an int length, so large data goes in pieces of at most 1 MiB, which
        // keeps the cast in range.
        const int w = SSL_write(ssl, data, int(std::min<size_t>(size, 1 << 20)));
        if (w <= 0) return false;
        data += w;
        size -= size_t(w);
    }
    return true;
}

// The service's bytes on their way to the client: they go on as they come, except a framing
// fault's marker reply (hostile_framing.h), which is held back and read whole.
class MarkerScanner {
public:
    // The bytes that can go on now; once a marker reply is complete, marker() holds its body.
    std::string feed(const char *data, size_t size)
    {
        m_held.append(data, size);
        if (!m_found) {
            const size_t at = m_held.find(framing::markerStatusLine);
            if (at == std::string::npos) {
                // keep back an end that may be the start of a marker
                const std::string marker = framing::markerStatusLine;
                // The longest end worth keeping is one byte short of the marker, since a whole
                // marker would have been found. If the marker were "ABCD" and "xAB" is held, keep
                // falls from 3 to 2: "x" goes out and "AB" waits for the next read.
                size_t keep = std::min(m_held.size(), marker.size() - 1);
                while (keep > 0 && m_held.compare(m_held.size() - keep, keep, marker, 0, keep) != 0) --keep;
                std::string out = m_held.substr(0, m_held.size() - keep);
                m_held.erase(0, m_held.size() - keep);
                return out;
            }
            m_found = true;
            std::string out = m_held.substr(0, at);
            m_held.erase(0, at);
            return out + complete();
        }
        return complete();
    }
    bool markerComplete() const { return m_marker.has_value(); }
    const std::string &marker() const { return *m_marker; }

private:
    // Returns nothing in every case, so no byte of the marker reply reaches the client; m_marker
    // is set once head and body are both in. With the blank line found at 60 and a length of 5,
    // that takes 69 bytes.
    std::string complete()
    {
        const size_t headEnd = m_held.find("\r\n\r\n");
        if (headEnd == std::string::npos) return {};
        size_t length = 0;
        const size_t field = m_held.find("Content-Length: ");
        // 16 is the length of "Content-Length: ". A match beyond the head belongs to the body and
        // is ignored; without the field the length stays 0.
        if (field != std::string::npos && field < headEnd) length = std::stoul(m_held.substr(field + 16, 20));
        if (m_held.size() < headEnd + 4 + length) return {};
        m_marker = m_held.substr(headEnd + 4, length);
        return {};
    }

    std::string m_held;
    bool m_found = false;
    std::optional<std::string> m_marker;
};

} // namespace

TlsFront::TlsFront(std::string certPath, std::string keyPath, std::string secret) : m_secret(std::move(secret))
{
    SSL_CTX *ctx = SSL_CTX_new(TLS_server_method());
    // m_ctx stays null on every early return, which is how valid tells that the certificate or key
    // could not be used.
    if (!ctx) return;
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(ctx, certPath.c_str()) != 1
        || SSL_CTX_use_PrivateKey_file(ctx, keyPath.c_str(), SSL_FILETYPE_PEM) != 1
        || SSL_CTX_check_private_key(ctx) != 1) {
        SSL_CTX_free(ctx);
        return;
    }
    m_ctx = ctx;
}

TlsFront::~TlsFront()
{
    stop();
    // Relay threads are detached and use this object, so they get about two seconds to end. If
    // some still run after that, the context is left unfreed because they may need it.
    for (int i = 0; i < 200 && m_active > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (m_ctx && m_active == 0) SSL_CTX_free(static_cast<SSL_CTX *>(m_ctx));
}

int TlsFront::bind(int port)
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listenFd < 0) return -1;
    int yes = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listenFd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listenFd, 64) != 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        return -1;
    }
    socklen_t length = sizeof address;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&address), &length);
    // Asked back from the socket because port 0 lets the system choose; followRefusal later binds
    // this same number again.
    m_port = ntohs(address.sin_port);
    m_listening = true;
    return m_port;
}

void TlsFront::run(int backendPort)
{
    while (!m_stopping) {
        followRefusal();
        if (m_listenFd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        pollfd p{m_listenFd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept(m_listenFd, nullptr, nullptr);
        if (client < 0) continue;
        // Counted before the thread starts, so that refuseFor and the destructor cannot see zero
        // while an accepted connection is about to run.
        ++m_active;
        std::thread([this, client, backendPort] {
            relay(client, backendPort);
            --m_active;
        }).detach();
    }
    if (m_listenFd >= 0) ::close(m_listenFd);
    m_listenFd = -1;
}

bool TlsFront::refusing() const
{
    return steadyMs() < m_refuseUntilMs;
}

void TlsFront::followRefusal()
{
    if (refusing() && m_listenFd >= 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        m_listening = false;
    } else if (!refusing() && m_listenFd < 0) {
        bind(m_port);   // the same port again; tried anew on the next round if it fails
    }
}

void TlsFront::refuseFor(int ms)
{
    const long long until = ms > 0 ? steadyMs() + ms : 0;
    m_refuseUntilMs = until;
    // wait for the run loop to close the listener and the open connections to end, unless a short
    // refusal is already over
    for (int i = 0; i < 200 && (ms <= 0 || steadyMs() < until); ++i) {
        // A reopening waits for the listener to be back; a refusal waits for it to be closed and
        // the relays to be gone. 200 rounds of 10 ms, about two seconds, is the limit for both.
        if (ms <= 0 ? m_listening.load() : !m_listening && m_active == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void TlsFront::stop()
{
    m_stopping = true;   // the run loop sees it within its poll interval
}

void TlsFront::playHostile(void *sslHandle, int clientFd, const std::string &marker)
{
    SSL *ssl = static_cast<SSL *>(sslHandle);
    const size_t lineEnd = marker.find('\n');
    const framing::Hostile hostile =
        framing::reply(marker.substr(0, lineEnd), lineEnd == std::string::npos ? std::string() : marker.substr(lineEnd + 1));
    bool open = writeAll(ssl, hostile.bytes.data(), hostile.bytes.size());
    // Whole pieces are sent, so the total can pass repeatBytes: 10 bytes wanted with a piece of 4
    // sends 12.
    for (size_t sent = 0; open && sent < hostile.repeatBytes && !m_stopping; sent += hostile.repeat.size())
        open = writeAll(ssl, hostile.repeat.data(), hostile.repeat.size());
    if (!open || !hostile.holdOpen) return;
    // held open, saying nothing more, until the client goes (at most a minute). A client that took
    // the reply as whole and sends its next request here finds the connection closed, as a server
    // that ends a kept-alive connection would, and sends it again on a new one.
    const long long until = steadyMs() + 60000;
    char sink[4096];
    while (!m_stopping && !refusing() && steadyMs() < until) {
        pollfd p{clientFd, POLLIN, 0};
        // poll sees only the socket, not bytes OpenSSL has already decrypted, so those are asked
        // for first.
        if (SSL_pending(ssl) == 0 && ::poll(&p, 1, 100) <= 0) continue;
        SSL_read(ssl, sink, sizeof sink);
        return;
    }
}

void TlsFront::relay(int clientFd, int backendPort)
{
    SSL *ssl = SSL_new(static_cast<SSL_CTX *>(m_ctx));
    SSL_set_fd(ssl, clientFd);
    // Limits each wait for handshake bytes to 10 seconds, so a client that connects and says
    // nothing cannot keep its thread.
    timeval handshakeLimit{10, 0};
    ::setsockopt(clientFd, SOL_SOCKET, SO_RCVTIMEO, &handshakeLimit, sizeof handshakeLimit);
    int backend = -1;
    if (SSL_accept(ssl) == 1) {
        timeval none{0, 0};
        ::setsockopt(clientFd, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof none);
        backend = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(backendPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int yes = 1;
        ::setsockopt(backend, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        if (::connect(backend, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
            RequestRewriter rewriter(m_secret);
            MarkerScanner scanner;
            char buffer[16384];
            bool open = true;
            while (open && !m_stopping && !refusing()) {
                pollfd fds[2] = {{clientFd, POLLIN, 0}, {backend, POLLIN, 0}};
                // With decrypted bytes waiting, the poll is skipped and revents stay 0, so the
                // service socket gets its turn in a later round.
                if (SSL_pending(ssl) == 0 && ::poll(fds, 2, 100) <= 0) continue;   // sees a stop within 0.1 s
                if (SSL_pending(ssl) > 0 || (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
                    const int n = SSL_read(ssl, buffer, sizeof buffer);
                    if (n <= 0) break;
                    const std::string out = rewriter.feed(buffer, size_t(n));
                    if (!out.empty() && !sendAll(backend, out.data(), out.size())) break;
                }
                if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                    const ssize_t n = ::recv(backend, buffer, sizeof buffer, 0);
                    if (n <= 0) break;
                    const std::string out = scanner.feed(buffer, size_t(n));
                    // out is empty while the scanner holds everything back, and writeAll then
                    // makes no SSL_write call. Bytes that came before a marker are written here
                    // first, so earlier replies stay in order.
                    if (!writeAll(ssl, out.data(), out.size())) open = false;
                    if (scanner.markerComplete()) {
                        playHostile(ssl, clientFd, scanner.marker());
                        break;
                    }
                }
            }
        }
        SSL_shutdown(ssl);
    }
    // SSL_set_fd leaves the socket with the caller, so SSL_free does not close it and both sockets
    // are closed by hand.
    SSL_free(ssl);
    if (backend >= 0) ::close(backend);
    ::close(clientFd);
}

} // namespace sandbox
