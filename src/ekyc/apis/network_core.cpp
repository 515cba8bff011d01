#include "apis/network_core.h"

#include "apis/api_errors.h"
#include "apis/header_value.h"
#include "apis/verbatim_exchange.h"
#include "helpers/console.h"
#include "helpers/pending_result.h"
#include "platform/network_access.h"

#include <QElapsedTimer>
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

// The one console line of a refused call; the addresses stay out of it (one may carry a token).
[[noreturn]] void refuse(const QString &why)
{
    console(QStringLiteral("REQUEST REFUSED: ") + why);
    throw TransportError(why);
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
    QString refused;   // why the call was ended without its reply (a redirect, a reply too large)
    int redirects = 0;
};

// Ends the call when its reply would exceed the cap: by its declared length, or by what arrived.
void capReply(QNetworkReply *reply, qint64 maxBytes, const std::shared_ptr<Watch> &watch)
{
    auto check = [reply, maxBytes, watch](qint64 received) {
        if (received <= maxBytes || !watch->refused.isEmpty()) return;
        watch->refused = replyTooLarge(maxBytes);   // also when the whole reply came at once: not read
        if (!reply->isFinished()) reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, check] {
        check(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [check](qint64 received, qint64) { check(received); });
}

// Follows a redirect only within the request's own origin, over HTTPS.
void guardRedirects(QNetworkReply *reply, const QUrl &origin, const std::shared_ptr<Watch> &watch)
{
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, origin, watch](const QUrl &target) {
        if (!sameSecureOrigin(origin, target)) watch->refused = redirectRefused();
        else if (++watch->redirects > maxRedirects)
            watch->refused = QStringLiteral("the service redirected the call more than %1 times").arg(maxRedirects);
        if (watch->refused.isEmpty()) emit reply->redirectAllowed();
        else reply->abort();
    });
}

// Where a reply redirects to, or an empty address when it does not.
QUrl redirectTarget(const HttpReply &reply, const QUrl &from)
{
    if (reply.statusCode != 301 && reply.statusCode != 302 && reply.statusCode != 303 && reply.statusCode != 307
        && reply.statusCode != 308)
        return {};
    for (const auto &[name, value] : reply.headers)
        if (name.compare("Location", Qt::CaseInsensitive) == 0) return from.resolved(QUrl::fromEncoded(value.trimmed()));
    return {};
}

QCoro::Task<Exchange> exchangeVerbatim(NetworkAccess &access, Peer peer, const QNetworkRequest &request, Body body,
                                       Deadlines deadlines)
{
    HeaderList headers;
    for (const auto &name : request.rawHeaderList()) headers.append({name, request.rawHeader(name)});
    QUrl url = request.url();
    QByteArray method = body.kind == Body::Kind::none ? "GET" : "POST";
    QElapsedTimer clock;
    clock.start();
    for (int hop = 0;; ++hop) {
        // the deadline is the whole call's, redirects included
        const int leftMs = deadlines.wholeExchangeMs > 0 ? int(deadlines.wholeExchangeMs - clock.elapsed()) : 0;
        Exchange result;
        if (deadlines.wholeExchangeMs > 0 && leftMs <= 0) {
            result.timedOut = true;
            co_return result;
        }
        // deleted later: "finished" may come from inside one of its socket's own signals
        std::unique_ptr<VerbatimExchange, void (*)(VerbatimExchange *)> exchange(
            new VerbatimExchange(url, method, headers, body.bytes, access.sslConfiguration(), leftMs, access.maxReplyBytes()),
            [](VerbatimExchange *e) { e->deleteLater(); });
        // like the manager's replies, it ends with the module's network: a module that is gone resumes nothing
        exchange->setParent(&access.manager(peer));
        exchange->start();
        if (!exchange->isFinished()) co_await waitUntil(access, exchange.get(), &VerbatimExchange::finished);
        if (exchange->timedOut()) {
            result.timedOut = true;
            co_return result;
        }
        if (!exchange->errorString().isEmpty()) {
            if (exchange->refused()) refuse(exchange->errorString());
            throw TransportError(exchange->errorString());
        }
        result.reply = exchange->reply();
        const QUrl next = redirectTarget(result.reply, url);
        if (next.isEmpty()) co_return result;
        // as Qt's stack does for the other calls: within the origin over HTTPS, a few hops
        if (!sameSecureOrigin(url, next)) refuse(redirectRefused());
        if (hop == maxRedirects) refuse(QStringLiteral("the service redirected the call more than %1 times").arg(maxRedirects));
        if (result.reply.statusCode != 307 && result.reply.statusCode != 308) {
            method = "GET";   // 301, 302, 303: the body is not sent again
            body.bytes.clear();
        }
        url = next;
    }
}

} // namespace

bool sameSecureOrigin(const QUrl &origin, const QUrl &target)
{
    const auto https = QLatin1String("https");
    return target.isValid() && origin.scheme().compare(https, Qt::CaseInsensitive) == 0
           && target.scheme().compare(https, Qt::CaseInsensitive) == 0
           && origin.host().compare(target.host(), Qt::CaseInsensitive) == 0 && origin.port(443) == target.port(443);
}

QString redirectRefused()
{
    return QStringLiteral("the service redirected the call to another origin or to plain HTTP; nothing was sent there");
}

QString replyTooLarge(qint64 maxBytes)
{
    return QStringLiteral("the reply is larger than %1 bytes, the most the module reads").arg(maxBytes);
}

QCoro::Task<Exchange> exchange(NetworkAccess &access, Peer peer, QNetworkRequest request, Body body, Deadlines deadlines)
{
    // the last guard: whatever address a setting or a host gave, nothing goes out in clear
    if (request.url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("the request was not sent: the service address is not HTTPS"));
    if (needsVerbatimTarget(request.url(), body))
        co_return co_await exchangeVerbatim(access, peer, request, std::move(body), deadlines);
    request.setSslConfiguration(access.sslConfiguration());
    // HTTP/1.1 only: with HTTP/2 allowed, Qt 6.4 offers h2 by ALPN and, when the server does not
    // take it, sometimes completes the TLS handshake and never sends the request on the new
    // connection (seen on card pictures under load: a connection open 30 s with nothing sent).
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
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
    guardRedirects(reply, request.url(), watch);
    capReply(reply, access.maxReplyBytes(), watch);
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
    if (!watch->refused.isEmpty()) refuse(watch->refused);
    if (reply->error() == QNetworkReply::InsecureRedirectError) refuse(redirectRefused());
    // a redirect still unfollowed: Qt stopped at the limit (with an error or with the redirect as the reply)
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::TooManyRedirectsError
        || (code >= 300 && code < 400 && reply->hasRawHeader("Location")))
        refuse(QStringLiteral("the service redirected the call more than %1 times").arg(maxRedirects));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // no HTTP status, or the connection broke (network errors are 1 to 199): not a reply
    const int error = int(reply->error());
    if (!status.isValid() || (error > 0 && error < 200)) throw TransportError(reply->errorString());
    result.reply.statusCode = status.toInt();
    result.reply.headers = reply->rawHeaderPairs();
    if (reply->bytesAvailable() > access.maxReplyBytes()) refuse(replyTooLarge(access.maxReplyBytes()));
    result.reply.bodyBytes = reply->readAll();
    co_return result;
}

} // namespace ekyc::network
