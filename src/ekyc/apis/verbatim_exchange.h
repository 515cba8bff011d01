#pragma once
#include "apis/http_reply.h"
#include "apis/reply_reader.h"

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

namespace ekyc::network {

// One HTTP/1.1 exchange over its own TLS connection that sends the request target exactly as
// given. Qt's HTTP stack normalizes paths ("//user-api" becomes "/user-api"), but the service's
// two confirmation paths must reach it with both slashes. Used only for such targets; the
// connection carries one request ("Connection: close"). The reply is read as it arrives
// (ReplyReader): it ends when its framing says so, or at the close when it has no length; a
// malformed or too large reply ends the exchange at once, and so does the deadline.
class VerbatimExchange : public QObject {
    Q_OBJECT
public:
    VerbatimExchange(QUrl url, QByteArray method, HeaderList headers, QByteArray body,
                     QSslConfiguration tls, int wholeExchangeMs, qint64 maxReplyBytes);

    void start();
    bool isFinished() const { return m_finished; }
    bool timedOut() const { return m_timedOut; }
    QString errorString() const { return m_error; }   // empty when a reply was read
    // The reply was malformed or too large: the module ended the call, not the network.
    bool refused() const { return m_refused; }
    const HttpReply &reply() const { return m_reply; }

signals:
    void finished();

private:
    void sendRequest();
    void fail(const QString &error);
    void read();
    void finishReading();
    void settle(ReplyReader::State state);

    QUrl m_url;
    QByteArray m_method, m_body;
    ReplyReader m_reader;
    HeaderList m_headers;
    QSslSocket m_socket;
    QTimer m_deadline;
    HttpReply m_reply;
    QString m_error;
    bool m_finished = false, m_timedOut = false, m_refused = false;
};

} // namespace ekyc::network
