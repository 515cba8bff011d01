/*
 * Sends the module's requests to its service and turns each outcome into an HttpReply. The calls
 * share one path: the address from getUrl, headers with the session's token, network::exchange
 * under deadlines, then logging and, except for the video, an error toast. A time-out is not
 * thrown but comes back as a made-up JSON body, so callers read it like a service reply. Other
 * exceptions pass through get, post and upload, whereas uploadVideo turns those from its exchange
 * into a body too.
 */
#include "apis/api_helper.h"

#include "context/module_context.h"
#include "apis/api_errors.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "helpers/build_settings.h"
#include "helpers/console.h"
#include "apis/network_core.h"
#include "apis/reply_console.h"
#include "platform/platform_info.h"
#include "apis/models/response/base_response_model.h"
#include "helpers/toast_helper.h"
#include "helpers/outside_text.h"

#include <QFile>

namespace ekyc {
namespace {

// Reads the file into memory before anything is sent. The ApiException for an unreadable file
// reaches upload's caller, but uploadVideo catches it and answers with videoFailureBody.
QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw ApiException(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// The fallback stands in for an absent value only: an optional holding an empty string stays
// empty.
QByteArray optionalText(const std::optional<QString> &value, const QString &fallback = QString())
{
    return value.value_or(fallback).toUtf8();
}

} // namespace

int ApiHelper::networkMs(const QString &name, int fallback) const
{
    return m_context.settings().networkMs(name, fallback);
}

// Byte-exact: the first body has a blank after each colon and comma, the other two have none.
const QByteArray ApiHelper::timeOutBody = QByteArrayLiteral(
    "{\"status\": \"FAIL\", \"path\": \"\", \"requestId\": \"\", "
    "\"message\": \"Không thể kết nối được máy chủ, vui lòng thử lại sau\", \"code\": \"TIMED_OUT\"}");
// These two are uploadVideo's answers when no reply came. Both carry code 408 and issueDate
// "FAIL", so only status and message tell a time-out from another failure.
const QByteArray ApiHelper::videoTimeOutBody = QByteArrayLiteral(
    "{\"status\":\"TIMED_OUT\",\"code\":\"408\",\"message\":\"Time out\",\"path\":\"\",\"requestId\":\"\","
    "\"data\":{\"issueDate\":\"FAIL\",\"issueLoc\":\"\"}}");
const QByteArray ApiHelper::videoFailureBody = QByteArrayLiteral(
    "{\"status\":\"SOMETHING_WENT_WRONG\",\"code\":\"408\",\"message\":\"Đã có lỗi xảy ra, vui lòng thử lại\","
    "\"path\":\"\",\"requestId\":\"\",\"data\":{\"issueDate\":\"FAIL\",\"issueLoc\":\"\"}}");

QString ApiHelper::getUrl() const
{
    return m_context.settings().serviceBaseUrl(m_context.config().envOrProd());
}

HeaderList ApiHelper::getHeader() const
{
    const auto &config = m_context.config();
    // Content-Type must stay first: getHeaderFileUPload replaces the entry at index 0.
    HeaderList headers{
        {"Content-Type", "application/json"},
        {"clientId", m_context.platform().isIOS() ? "MOBILE_TKA/ios" : "MOBILE_TKA/android"},
        {"partnerCode", optionalText(config.partnerCode())},
        {"campaignCode", optionalText(config.campaignId())},
        {"deviceType", optionalText(config.deviceType(), QStringLiteral("MOBILE"))},
        {"lang", "vi"},
        {"channel", "SDK"},
    };
    // Read for every request, so a token that changes in the session is used from the next call
    // on. Without one, the Authorization header is left out rather than sent as a bare "Bearer ".
    const QString token = getJWT();
    if (!token.isEmpty()) headers.append({"Authorization", "Bearer " + token.toUtf8()});
    return headers;
}

HeaderList ApiHelper::getHeaderFileUPload() const
{
    HeaderList headers = getHeader();
    // Replaced by position; the other headers, the token included, are the same as for JSON calls.
    headers[0].second = "multipart/form-data";
    return headers;
}

QString ApiHelper::getJWT() const
{
    return m_context.session().getJWT();
}

// The common end of a timed-out get, post or upload: the toast is raised here, and failureShown
// tells the caller so. uploadVideo does not come through here and raises no toast.
HttpReply ApiHelper::timedOutReply(const QString &address)
{
    console(QStringLiteral("TIMED OUT REQUEST: ") + consoleAddress(address));
    m_context.toasts().showError(genericError);
    HttpReply reply = HttpReply::synthesized(timeOutBody);
    reply.failureShown = true;
    return reply;
}

QCoro::Task<HttpReply> ApiHelper::get(const QString &path)
{
    co_return co_await getWithLog(path, true);
}

QCoro::Task<HttpReply> ApiHelper::getNoLog(const QString &path)
{
    co_return co_await getWithLog(path, false);
}

// logBody changes only what goes to the console: the label of the request line and whether the
// reply's body is printed. The toast for a FAIL envelope appears either way.
QCoro::Task<HttpReply> ApiHelper::getWithLog(const QString &path, bool logBody)
{
    const QString address = getUrl() + path;
    const auto request = network::buildRequest(address, getHeader());
    console((logBody ? QStringLiteral("API_REQUEST: ") : QStringLiteral("API_REQUEST (no log): ")) + consoleAddress(address));
    network::Deadlines deadlines;
    deadlines.wholeExchangeMs = networkMs(QStringLiteral("exchangeTimeoutMs"), 60000);
    const auto result = co_await network::exchange(m_context.network(), network::Peer::accountOpening, request, {}, deadlines);
    if (result.timedOut) co_return timedOutReply(address);
    // Parsed only for its status and message; the caller gets the raw reply and decodes the record
    // itself.
    const auto envelope = BaseResponseModel::fromBody(result.reply.bodyBytes);
    if (logBody) printReply(m_context, QStringLiteral("API_RESPONSE: "), result.reply.bodyBytes);
    if (envelope.status == QLatin1String("FAIL")) m_context.toasts().showError(envelope.message);
    co_return result.reply;
}

QCoro::Task<HttpReply> ApiHelper::post(const QString &path, std::optional<QByteArray> body, BodyLog bodyLog)
{
    const QString address = getUrl() + path;
    const auto request = network::buildRequest(address, getHeader());
    console(QStringLiteral("API_REQUEST: ") + consoleAddress(address));
    if (body && bodyLog == BodyLog::print) printReply(m_context, QStringLiteral("API_REQUEST: "), *body);
    // The request body is moved into the exchange, so anything that needs its bytes, such as the
    // print above, has to come before that.
    network::Body sent;
    sent.kind = network::Body::Kind::bytes;
    sent.bytes = body.value_or(QByteArray(""));   // without a body: "Content-Length: 0" and nothing else
    network::Deadlines deadlines;
    deadlines.wholeExchangeMs = networkMs(QStringLiteral("exchangeTimeoutMs"), 60000);
    const auto result = co_await network::exchange(m_context.network(), network::Peer::accountOpening, request, std::move(sent), deadlines);
    if (result.timedOut) co_return timedOutReply(address);
    const auto envelope = BaseResponseModel::fromBody(result.reply.bodyBytes);
    printReply(m_context, QStringLiteral("API_RESPONSE: "), result.reply.bodyBytes);
    printReplyText(m_context, QStringLiteral("API_RESPONSE: "), envelope.message, result.reply.bodyBytes);
    HttpReply reply = result.reply;
    // The HTTP status is judged before the envelope, so at most one toast appears: a 500 whose
    // body says FAIL shows postHttpError, while a 200 with FAIL shows the service's own message
    // and leaves failureShown false.
    reply.failureShown = reply.statusCode != 200;
    if (reply.failureShown) m_context.toasts().showError(postHttpError);
    else if (envelope.status == QLatin1String("FAIL")) m_context.toasts().showError(envelope.message);
    co_return reply;
}

QCoro::Task<HttpReply> ApiHelper::upload(const QString &path, const QString &imageFile, const QString &fileName)
{
    const QString address = getUrl() + path;
    network::Body sent;
    sent.kind = network::Body::Kind::multipart;
    // Must be built before the request, which is given a pointer to it, and moved into the
    // exchange only after that. A fileName of "front" is sent as "front.jpeg", so callers pass it
    // without an extension.
    sent.multipart = network::filePart("file", fileName + QStringLiteral(".jpeg"), "file/jpeg", readWhole(imageFile));
    const auto request = network::buildRequest(address, getHeaderFileUPload(), sent.multipart.get());
    network::Deadlines deadlines;
    // A service that takes the photo and never answers would keep the capture screen's spinner
    // turning for good: the general deadline also bounds the wait for the reply to begin.
    deadlines.untilReplyBeginsMs = networkMs(QStringLiteral("exchangeTimeoutMs"), 60000);
    // Unlike get and post, which have one deadline for the whole exchange, an upload has one for
    // the start of the reply and another for its body.
    deadlines.bodyMs = networkMs(QStringLiteral("uploadBodyTimeoutMs"), 60000);
    const auto result = co_await network::exchange(m_context.network(), network::Peer::accountOpening, request, std::move(sent), deadlines);
    if (result.timedOut) co_return timedOutReply(address);
    printReply(m_context, QStringLiteral("API_RESPONSE: "), result.reply.bodyBytes);
    HttpReply reply = result.reply;
    // Only the HTTP status counts here. The envelope is not parsed, so a 200 whose body says FAIL
    // reaches the caller without a toast.
    reply.failureShown = reply.statusCode != 200;
    if (reply.failureShown) m_context.toasts().showError(genericError);
    co_return reply;
}

// Reports by its return value alone: a real reply, videoTimeOutBody or videoFailureBody. The
// caller has to read the body to tell them apart and to show any message.
QCoro::Task<HttpReply> ApiHelper::uploadVideo(const QString &videoFile)
{
    const QString address = getUrl() + livenessPath;
    try {
        const bool iOS = m_context.platform().isIOS();
        network::Body sent;
        sent.kind = network::Body::Kind::multipart;
        // The platform picks both the file name and the content type, so the two must be changed
        // together. Reading the file inside the try makes a missing recording end as
        // videoFailureBody.
        sent.multipart = network::filePart("file", iOS ? QStringLiteral("livenss.mov") : QStringLiteral("liveness.mp4"),
                                           iOS ? "file/video/quicktime" : "file/video/mp4", readWhole(videoFile));
        const auto request = network::buildRequest(address, getHeaderFileUPload(), sent.multipart.get());
        console(QStringLiteral("===> API_REQUEST: ") + consoleAddress(address));
        network::Deadlines deadlines;
        deadlines.untilReplyBeginsMs = networkMs(QStringLiteral("videoUploadTimeoutMs"), 120000);
        // a reply whose body stalls would leave "Đang xử lý video" up for good: its body has the
        // photos' deadline
        deadlines.bodyMs = networkMs(QStringLiteral("uploadBodyTimeoutMs"), 60000);
        const auto result =
            co_await network::exchange(m_context.network(), network::Peer::accountOpening, request, std::move(sent), deadlines);
        // A time-out is a flag on the result, not an exception, so it is answered here and never
        // gets to the catch below.
        if (result.timedOut) co_return HttpReply::synthesized(videoTimeOutBody);
        printReply(m_context, QStringLiteral("===> API_RESPONSE: "), result.reply.bodyBytes);
        co_return result.reply;
    } catch (const std::exception &error) {
        // The cause goes only to the console; the body returned is the same for every exception.
        console(QStringLiteral("===> API_ERROR: ") + QString::fromUtf8(error.what()));
        co_return HttpReply::synthesized(videoFailureBody);
    }
}

} // namespace ekyc
