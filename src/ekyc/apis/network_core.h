#pragma once
#include "apis/http_reply.h"

#include <QCoroTask>
#include <QHttpMultiPart>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <memory>

#include "platform/network_access.h"

namespace ekyc::network {

// The two peers; each has its own access manager in the module's NetworkAccess.
using Peer = NetworkPeer;

// The deadlines of one exchange, in milliseconds; 0 means none.
struct Deadlines {
    int wholeExchangeMs = 0;    // from sending until the reply is complete
    int untilReplyBeginsMs = 0; // from sending until the reply's headers arrive
    int bodyMs = 0;             // from the reply's headers until it is complete
};

struct Exchange {
    bool timedOut = false;
    HttpReply reply;            // valid when not timed out
};

// What the request sends: nothing (GET), bytes (POST, possibly empty) or a multipart body.
struct Body {
    enum class Kind { none, bytes, multipart } kind = Kind::none;
    QByteArray bytes;
    std::unique_ptr<QHttpMultiPart> multipart;
};

// Sends one request and waits for its reply within the deadlines. A reply with an HTTP status
// is a reply whatever the status; a failure without one (refused, reset, TLS) throws
// TransportError. Nothing leaves the request's origin: an address that is not HTTPS is not sent,
// a redirect is followed only within the origin over HTTPS (at most maxRedirects), and a reply
// larger than the network's cap is not read; each of these throws TransportError and prints why
// (without the addresses).
QCoro::Task<Exchange> exchange(NetworkAccess &access, Peer peer, QNetworkRequest request, Body body, Deadlines deadlines);

// A call follows at most this many redirects, each within its own origin over HTTPS.
constexpr int maxRedirects = 3;

// Same scheme (HTTPS), host and port.
bool sameSecureOrigin(const QUrl &origin, const QUrl &target);
// The errors of a call ended without its reply.
QString redirectRefused();
QString replyTooLarge(qint64 maxBytes);

// A request to the address with the headers in order. Header values are sent even when empty.
// With a multipart body, "Content-Type" keeps its place and becomes the body's own type with its
// boundary. Throws TransportError, and nothing is sent, when the address is not a valid URL or a
// header value holds a control character.
QNetworkRequest buildRequest(const QString &address, const HeaderList &headers,
                             const QHttpMultiPart *multipart = nullptr);

// One file part: form-data name, file name and the part's literal content type.
std::unique_ptr<QHttpMultiPart> filePart(const QByteArray &fieldName, const QString &fileName,
                                         const QByteArray &contentType, const QByteArray &bytes);

} // namespace ekyc::network
