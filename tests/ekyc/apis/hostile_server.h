#pragma once
// A service that misbehaves on purpose, over real TLS (the sandbox's test certificate for
// 127.0.0.1 and localhost): each request is recorded whole and answered with bytes written as
// given, so that redirects, broken framing, oversized replies and silence can be played exactly.
#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <functional>

namespace ekyc::test {

struct HostileRequest {
    QByteArray method, target;
    QByteArray head;   // the request line and headers as received
    QByteArray body;
};

struct HostileAnswer {
    QByteArray bytes;        // written as given; nothing at all when empty
    bool close = true;       // close the connection after the bytes; false keeps it open
};

class HostileServer : public QTcpServer {
    Q_OBJECT
public:
    using Answer = std::function<HostileAnswer(const HostileRequest &)>;

    explicit HostileServer(Answer answer = {});
    bool start();                       // on 127.0.0.1, a free port
    QString origin(const QString &host = QStringLiteral("127.0.0.1")) const;   // "https://host:port"
    void setAnswer(Answer answer) { m_answer = std::move(answer); }
    HostileAnswer answerTo(const HostileRequest &request);

    QList<HostileRequest> requests;     // every request received, in order
    int connections = 0;                // every connection accepted, also one that sent nothing

    // A reply with a status, headers and a body, framed by Content-Length.
    static QByteArray reply(int status, const QByteArray &body, const QList<QByteArray> &headers = {});
    static QByteArray redirect(int status, const QString &location);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    Answer m_answer;
};

// The CA that signed the test certificate, for the module's settings.
QString hostileCaPath();

} // namespace ekyc::test
