#pragma once
#include "apis/http_reply.h"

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
// connection carries one request ("Connection: close") and the reply is read until it closes.
class VerbatimExchange : public QObject {
    Q_OBJECT
public:
    VerbatimExchange(QUrl url, QByteArray method, HeaderList headers, QByteArray body,
                     QSslConfiguration tls, int wholeExchangeMs);

    void start();
    bool isFinished() const { return m_finished; }
    bool timedOut() const { return m_timedOut; }
    QString errorString() const { return m_error; }   // empty when a reply was read
    const HttpReply &reply() const { return m_reply; }

signals:
    void finished();

private:
    void sendRequest();
    void fail(const QString &error);
    void finishReading();
    bool parse();

    QUrl m_url;
    QByteArray m_method, m_body, m_received;
    HeaderList m_headers;
    QSslSocket m_socket;
    QTimer m_deadline;
    HttpReply m_reply;
    QString m_error;
    bool m_finished = false, m_timedOut = false;
};

} // namespace ekyc::network
