#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace ekyc {

// One HTTP reply as the service client hands it on: the status code, the header set and the body,
// either received or synthesized locally (time-outs and failures: status 408, no headers).
struct HttpReply {
    int statusCode = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray bodyBytes;
    // The client has already told the customer that this call failed (a time-out, an HTTP error):
    // whoever reads the reply adds no second toast for the same failure.
    bool failureShown = false;

    QString body() const { return QString::fromUtf8(bodyBytes); }

    // A reply the client makes itself for a time-out or a failure: status 408 with `body`.
    static HttpReply synthesized(const QByteArray &body)
    {
        HttpReply reply;
        reply.statusCode = 408;
        reply.bodyBytes = body;
        return reply;
    }
};

// An ordered header set, as the service expects it (empty values are sent too).
using HeaderList = QList<QPair<QByteArray, QByteArray>>;

} // namespace ekyc
