#include "apis/verbatim_exchange.h"

#include "apis/header_value.h"

namespace ekyc::network {

VerbatimExchange::VerbatimExchange(QUrl url, QByteArray method, HeaderList headers, QByteArray body,
                                   QSslConfiguration tls, int wholeExchangeMs)
    : m_url(std::move(url)), m_method(std::move(method)), m_body(std::move(body)), m_headers(std::move(headers))
{
    m_socket.setSslConfiguration(tls);
    m_socket.setPeerVerifyName(m_url.host());
    m_deadline.setSingleShot(true);
    if (wholeExchangeMs > 0) m_deadline.setInterval(wholeExchangeMs);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        fail(QStringLiteral("timed out"));
    });
    connect(&m_socket, &QSslSocket::encrypted, this, &VerbatimExchange::sendRequest);
    connect(&m_socket, &QSslSocket::readyRead, this, [this] { m_received += m_socket.readAll(); });
    connect(&m_socket, &QSslSocket::disconnected, this, &VerbatimExchange::finishReading);
    connect(&m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // the server closing after its reply is the normal end of a "Connection: close" exchange
        if (error == QAbstractSocket::RemoteHostClosedError && !m_received.isEmpty()) finishReading();
        else fail(m_socket.errorString());
    });
}

void VerbatimExchange::start()
{
    if (m_url.scheme() != QLatin1String("https") || m_url.host().isEmpty()) {
        fail(QStringLiteral("Protocol \"%1\" is unknown").arg(m_url.scheme()));
        return;
    }
    // the head is written by hand below: a value with a line break would add lines of its own
    for (const auto &[name, value] : m_headers)
        if (!isSafeHeaderValue(name) || !isSafeHeaderValue(value)) {
            fail(unsafeHeaderError(name));
            return;
        }
    if (m_deadline.interval() > 0) m_deadline.start();
    m_socket.connectToHostEncrypted(m_url.host(), quint16(m_url.port(443)));
}

void VerbatimExchange::sendRequest()
{
    const QByteArray target = m_url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment
                                              | QUrl::FullyEncoded);
    QByteArray head = m_method + ' ' + target + " HTTP/1.1\r\n";
    head += "Host: " + m_url.host().toUtf8() + (m_url.port(443) != 443 ? ':' + QByteArray::number(m_url.port()) : QByteArray()) + "\r\n";
    for (const auto &[name, value] : m_headers) head += name + ": " + value + "\r\n";
    head += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    m_socket.write(head + m_body);
}

void VerbatimExchange::fail(const QString &error)
{
    if (m_finished) return;
    m_finished = true;
    m_error = error;
    m_deadline.stop();
    m_socket.disconnect(this);
    m_socket.abort();
    emit finished();
}

void VerbatimExchange::finishReading()
{
    if (m_finished) return;
    m_received += m_socket.readAll();
    if (!parse()) {
        fail(QStringLiteral("the reply is not HTTP or was cut short"));
        return;
    }
    m_finished = true;
    m_deadline.stop();
    m_socket.disconnect(this);
    emit finished();
}

bool VerbatimExchange::parse()
{
    const qsizetype headEnd = m_received.indexOf("\r\n\r\n");
    if (headEnd < 0) return false;
    const QList<QByteArray> lines = m_received.left(headEnd).split('\n');
    const QList<QByteArray> status = lines.first().trimmed().split(' ');
    if (status.size() < 2 || !status[0].startsWith("HTTP/1.")) return false;
    bool ok = false;
    m_reply.statusCode = status[1].toInt(&ok);
    if (!ok) return false;
    bool chunked = false;
    qsizetype length = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed(), value = line.mid(colon + 1).trimmed();
        m_reply.headers.append({name, value});
        if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0 && value.toLower().contains("chunked")) chunked = true;
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
    }
    QByteArray rest = m_received.mid(headEnd + 4);
    if (chunked) {
        QByteArray body;
        qsizetype pos = 0;
        for (;;) {
            const qsizetype lineEnd = rest.indexOf("\r\n", pos);
            if (lineEnd < 0) return false;
            const qsizetype size = rest.mid(pos, lineEnd - pos).split(';').first().trimmed().toLongLong(&ok, 16);
            if (!ok) return false;
            if (size == 0) break;
            if (lineEnd + 2 + size > rest.size()) return false;
            body += rest.mid(lineEnd + 2, size);
            pos = lineEnd + 2 + size + 2;
        }
        m_reply.bodyBytes = body;
    } else if (length >= 0) {
        if (rest.size() < length) return false;
        m_reply.bodyBytes = rest.left(length);
    } else {
        m_reply.bodyBytes = rest;
    }
    return true;
}

} // namespace ekyc::network
