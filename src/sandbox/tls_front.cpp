#include "tls_front.h"

#include "request_rewriter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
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
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

TlsFront::TlsFront(std::string certPath, std::string keyPath, std::string secret) : m_secret(std::move(secret))
{
    SSL_CTX *ctx = SSL_CTX_new(TLS_server_method());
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
        if (ms <= 0 ? m_listening.load() : !m_listening && m_active == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void TlsFront::stop()
{
    m_stopping = true;   // the run loop sees it within its poll interval
}

void TlsFront::relay(int clientFd, int backendPort)
{
    SSL *ssl = SSL_new(static_cast<SSL_CTX *>(m_ctx));
    SSL_set_fd(ssl, clientFd);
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
            char buffer[16384];
            bool open = true;
            while (open && !m_stopping && !refusing()) {
                pollfd fds[2] = {{clientFd, POLLIN, 0}, {backend, POLLIN, 0}};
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
                    for (ssize_t done = 0; done < n;) {
                        const int w = SSL_write(ssl, buffer + done, int(n - done));
                        if (w <= 0) {
                            open = false;
                            break;
                        }
                        done += w;
                    }
                }
            }
        }
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    if (backend >= 0) ::close(backend);
    ::close(clientFd);
}

} // namespace sandbox
