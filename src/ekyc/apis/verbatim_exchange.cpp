/*
 * Runs one hand-written HTTPS request as a chain of socket signals. start() checks the input and
 * connects, sendRequest writes once TLS is up, and read and finishReading feed the received bytes
 * to m_reader, whose state settle turns into a result. Each ending sets m_finished, stops the
 * timer, detaches and aborts the socket, then emits finished() last, so a listener finds the
 * outcome already in place.
 */
#include "apis/verbatim_exchange.h"

#include "apis/header_value.h"

namespace ekyc::network {

VerbatimExchange::VerbatimExchange(QUrl url, QByteArray method, HeaderList headers, QByteArray body,
                                   QSslConfiguration tls, int wholeExchangeMs, qint64 maxReplyBytes)
    : m_url(std::move(url)), m_method(std::move(method)), m_body(std::move(body)), m_reader(maxReplyBytes),
      m_headers(std::move(headers))
{
    m_socket.setSslConfiguration(tls);
    m_socket.setPeerVerifyName(m_url.host());
    m_deadline.setSingleShot(true);
    // With zero or less the interval stays at QTimer's default of 0, which start() takes to mean
    // no deadline.
    if (wholeExchangeMs > 0) m_deadline.setInterval(wholeExchangeMs);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        // Set before fail(), because fail() emits finished() and listeners may ask timedOut()
        // right there.
        m_timedOut = true;
        fail(QStringLiteral("timed out"));
    });
    connect(&m_socket, &QSslSocket::encrypted, this, &VerbatimExchange::sendRequest);
    connect(&m_socket, &QSslSocket::readyRead, this, &VerbatimExchange::read);
    connect(&m_socket, &QSslSocket::disconnected, this, &VerbatimExchange::finishReading);
    connect(&m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // the server closing after its reply is the normal end of a "Connection: close" exchange
        if (error == QAbstractSocket::RemoteHostClosedError) finishReading();
        else fail(m_socket.errorString());
    });
}

// Bad input fails before any connection, with finished() emitted inside this call, so connect to
// the signal first.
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
    // The port is named when it is not the default: 8443 gives "Host: name:8443", while 443 or
    // none gives "Host: name".
    head += "Host: " + m_url.host().toUtf8() + (m_url.port(443) != 443 ? ':' + QByteArray::number(m_url.port()) : QByteArray()) + "\r\n";
    for (const auto &[name, value] : m_headers) head += name + ": " + value + "\r\n";
    head += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    m_socket.write(head + m_body);
}

void VerbatimExchange::fail(const QString &error)
{
    // The first outcome wins; a later error or timeout neither replaces it nor emits finished()
    // again.
    if (m_finished) return;
    m_finished = true;
    m_error = error;
    m_deadline.stop();
    // Detached before abort(), which can itself emit disconnected and lead back into
    // finishReading.
    m_socket.disconnect(this);
    m_socket.abort();
    emit finished();
}

void VerbatimExchange::read()
{
    if (!m_finished) settle(m_reader.feed(m_socket.readAll()));
}

void VerbatimExchange::finishReading()
{
    if (m_finished) return;
    // Bytes may still be buffered at the close; they are read first, or a whole reply could be
    // taken for a cut one.
    settle(m_reader.feed(m_socket.readAll()));
    if (m_finished) return;
    // A close can complete just a reply without a length; one that declared 100 bytes and brought
    // 60 fails here, with refused() left false.
    if (m_reader.close() == ReplyReader::State::complete) settle(ReplyReader::State::complete);
    else fail(m_reader.error());   // cut short: the network's failure, not a refusal
}

void VerbatimExchange::settle(ReplyReader::State state)
{
    if (state == ReplyReader::State::reading) return;
    if (state != ReplyReader::State::complete) {
        m_refused = true;
        fail(m_reader.error());
        return;
    }
    // a complete reply ends the exchange, whether or not the server closes its side
    m_reply = m_reader.reply();
    // Set before abort() and the signal, so this success can't be overwritten by a late socket
    // error.
    m_finished = true;
    m_deadline.stop();
    m_socket.disconnect(this);
    m_socket.abort();
    emit finished();
}

} // namespace ekyc::network
