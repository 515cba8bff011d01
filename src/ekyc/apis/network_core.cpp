#include "apis/network_core.h"

#include "apis/api_errors.h"
#include "apis/header_value.h"
#include "apis/verbatim_exchange.h"
#include "helpers/pending_result.h"
#include "platform/network_access.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace ekyc::network {

QNetworkRequest buildRequest(const QString &address, const HeaderList &headers, const QHttpMultiPart *multipart)
{
    const QUrl url(address, QUrl::StrictMode);
    // Qt would send an invalid address with an empty request target: such a request never leaves
    if (!url.isValid()) throw TransportError(QStringLiteral("the request was not sent: the address is not valid"));
    QNetworkRequest request{url};
    for (const auto &[name, value] : headers) {
        if (!isSafeHeaderValue(value)) throw TransportError(unsafeHeaderError(name));
        if (multipart && name.compare("Content-Type", Qt::CaseInsensitive) == 0) {
            // as Qt would write it; set here so the header keeps its place in the set
            request.setRawHeader(name, "multipart/form-data; boundary=\"" + multipart->boundary() + '"');
            continue;
        }
        // a null value would remove the header; an empty one is sent as "name: "
        request.setRawHeader(name, value.isNull() ? QByteArray("") : value);
    }
    return request;
}

std::unique_ptr<QHttpMultiPart> filePart(const QByteArray &fieldName, const QString &fileName,
                                         const QByteArray &contentType, const QByteArray &bytes)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setRawHeader("Content-Disposition",
                      "form-data; name=\"" + fieldName + "\"; filename=\"" + fileName.toUtf8() + "\"");
    part.setRawHeader("Content-Type", contentType);
    part.setBody(bytes);
    multipart->append(part);
    return multipart;
}

namespace {

// Qt's HTTP stack would send "//user-api/..." as "/user-api/...".
bool needsVerbatimTarget(const QUrl &url, const Body &body)
{
    return url.path().contains(QLatin1String("//")) && body.kind != Body::Kind::multipart;
}

// Waits for `signal` of `sender` through a wait of the module's network: when the module ends
// first, the waiting coroutine unwinds with ModuleEnded instead of resuming.
template <class Sender> QCoro::Task<> waitUntil(NetworkAccess &access, Sender *sender, void (Sender::*signal)())
{
    auto *wait = new PendingResult(&access.waits());
    QObject::connect(sender, signal, wait, [wait] { wait->finish({}); });
    co_await *wait;
    wait->deleteLater();
}

struct Watch {
    bool timedOut = false;
};

QCoro::Task<Exchange> exchangeVerbatim(NetworkAccess &access, Peer peer, const QNetworkRequest &request, Body body,
                                       Deadlines deadlines)
{
    HeaderList headers;
    for (const auto &name : request.rawHeaderList()) headers.append({name, request.rawHeader(name)});
    // deleted later: "finished" may come from inside one of its socket's own signals
    std::unique_ptr<VerbatimExchange, void (*)(VerbatimExchange *)> exchange(
        new VerbatimExchange(request.url(), body.kind == Body::Kind::none ? "GET" : "POST", headers, body.bytes,
                             access.sslConfiguration(), deadlines.wholeExchangeMs),
        [](VerbatimExchange *e) { e->deleteLater(); });
    // like the manager's replies, it ends with the module's network: a module that is gone resumes nothing
    exchange->setParent(&access.manager(peer));
    exchange->start();
    if (!exchange->isFinished()) co_await waitUntil(access, exchange.get(), &VerbatimExchange::finished);
    Exchange result;
    if (exchange->timedOut()) {
        result.timedOut = true;
        co_return result;
    }
    if (!exchange->errorString().isEmpty()) throw TransportError(exchange->errorString());
    result.reply = exchange->reply();
    co_return result;
}

} // namespace

QCoro::Task<Exchange> exchange(NetworkAccess &access, Peer peer, QNetworkRequest request, Body body, Deadlines deadlines)
{
    if (needsVerbatimTarget(request.url(), body))
        co_return co_await exchangeVerbatim(access, peer, request, std::move(body), deadlines);
    request.setSslConfiguration(access.sslConfiguration());
    // HTTP/1.1 only: with HTTP/2 allowed, Qt 6.4 offers h2 by ALPN and, when the server does not
    // take it, sometimes completes the TLS handshake and never sends the request on the new
    // connection (seen on card pictures under load: a connection open 30 s with nothing sent).
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    auto &nam = access.manager(peer);
    QNetworkReply *reply = nullptr;
    switch (body.kind) {
    case Body::Kind::none: reply = nam.get(request); break;
    case Body::Kind::bytes: reply = nam.post(request, body.bytes); break;
    case Body::Kind::multipart:
        reply = nam.post(request, body.multipart.get());
        body.multipart.release()->setParent(reply);
        break;
    }
    // the timers live with the reply, so a time-out that aborts it never deletes its own sender
    auto watch = std::make_shared<Watch>();
    auto startTimer = [reply, watch](int ms) {
        auto *timer = new QTimer(reply);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, reply, [reply, watch] {
            if (reply->isFinished()) return;
            watch->timedOut = true;
            reply->abort();
        });
        timer->start(ms);
        return timer;
    };
    if (deadlines.wholeExchangeMs > 0) startTimer(deadlines.wholeExchangeMs);
    QTimer *beginTimer = deadlines.untilReplyBeginsMs > 0 ? startTimer(deadlines.untilReplyBeginsMs) : nullptr;
    const int bodyMs = deadlines.bodyMs;
    auto bodyStarted = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [=]() mutable {
        if (*bodyStarted) return;
        *bodyStarted = true;
        if (beginTimer) beginTimer->stop();
        if (bodyMs > 0) startTimer(bodyMs);
    });

    if (!reply->isFinished()) co_await waitUntil(access, reply, &QNetworkReply::finished);
    reply->disconnect();
    reply->deleteLater();

    Exchange result;
    if (watch->timedOut) {
        result.timedOut = true;
        co_return result;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // no HTTP status, or the connection broke (network errors are 1 to 199): not a reply
    const int error = int(reply->error());
    if (!status.isValid() || (error > 0 && error < 200)) throw TransportError(reply->errorString());
    result.reply.statusCode = status.toInt();
    result.reply.headers = reply->rawHeaderPairs();
    result.reply.bodyBytes = reply->readAll();
    co_return result;
}

} // namespace ekyc::network
