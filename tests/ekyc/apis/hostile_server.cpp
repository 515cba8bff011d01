/*
 * Runs a local HTTPS server whose answers a test scripts byte by byte, so they need not be valid
 * HTTP. Each accepted socket is given the sandbox certificate and a Connection, which cuts the
 * incoming stream into requests. A complete request is added to the server's shared list before
 * the answer function is asked for bytes and whether to hang up. start() must succeed before
 * origin() can name a usable port.
 */
#include "hostile_server.h"

#include <QFile>
#include <QSslKey>
#include <QSslSocket>

namespace ekyc::test {
namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One connection: reads requests one after another (head, then a Content-Length body).
class Connection : public QObject {
public:
    // The socket owns its Connection and the server owns the socket, so deleting the socket on
    // disconnect frees both.
    Connection(QSslSocket *socket, HostileServer &server) : QObject(socket), m_socket(socket), m_server(server)
    {
        connect(socket, &QSslSocket::readyRead, this, [this] { read(); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void read()
    {
        m_received += m_socket->readAll();
        for (;;) {
            const qsizetype end = m_received.indexOf("\r\n\r\n");
            if (end < 0) return;
            HostileRequest request;
            request.head = m_received.left(end);
            const QList<QByteArray> line = request.head.left(request.head.indexOf("\r\n")).split(' ');
            request.method = line.value(0);
            request.target = line.value(1);
            qsizetype length = 0;
            // 15 is the length of "content-length:". Splitting at the line feed leaves a carriage
            // return, which trimmed() removes; a missing or unreadable length counts as 0.
            for (const QByteArray &header : request.head.split('\n'))
                if (header.toLower().startsWith("content-length:")) length = header.mid(15).trimmed().toLongLong();
            // With the head ending at 100 and a length of 20, 124 bytes are needed. Until then
            // nothing is removed, and the next readyRead parses the head again.
            if (m_received.size() < end + 4 + length) return;
            request.body = m_received.mid(end + 4, length);
            m_received.remove(0, end + 4 + length);
            m_server.requests.append(request);
            const HostileAnswer answer = m_server.answerTo(request);
            // No bytes and no close leaves the client waiting on an open connection; no bytes with
            // close hangs up without a reply.
            if (!answer.bytes.isEmpty()) m_socket->write(answer.bytes);
            if (answer.close) {
                m_socket->disconnectFromHost();
                return;
            }
        }
    }

    QSslSocket *m_socket;
    HostileServer &m_server;
    QByteArray m_received;
};

} // namespace

QString hostileCaPath() { return QStringLiteral(EKYC_SANDBOX_CERT_DIR "/ca.pem"); }

HostileServer::HostileServer(Answer answer) : m_answer(std::move(answer)) {}

HostileAnswer HostileServer::answerTo(const HostileRequest &request)
{
    return m_answer ? m_answer(request) : HostileAnswer{reply(200, "{}"), true};
}

bool HostileServer::start() { return listen(QHostAddress::LocalHost, 0); }

QString HostileServer::origin(const QString &host) const
{
    return QStringLiteral("https://%1:%2").arg(host).arg(serverPort());
}

QByteArray HostileServer::reply(int status, const QByteArray &body, const QList<QByteArray> &headers)
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
    for (const QByteArray &header : headers) bytes += header + "\r\n";
    bytes += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    return bytes + body;
}

QByteArray HostileServer::redirect(int status, const QString &location)
{
    return reply(status, QByteArray(), {"Location: " + location.toUtf8()});
}

void HostileServer::incomingConnection(qintptr descriptor)
{
    // Counted before the TLS handshake, so connections whose handshake fails are included.
    ++connections;
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    static const QSslCertificate certificate(readFile(QStringLiteral(EKYC_SANDBOX_CERT_DIR "/server.pem")));
    static const QSslKey key(readFile(QStringLiteral(EKYC_SANDBOX_CERT_DIR "/server.key")), QSsl::Rsa);
    socket->setLocalCertificate(certificate);
    socket->setPrivateKey(key);
    new Connection(socket, *this);
    socket->startServerEncryption();
}

} // namespace ekyc::test
