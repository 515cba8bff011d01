/*
 * Sends one captured photo or video to a configured address as a multipart request and gives back
 * a reply, whatever happens on the way. Both public uploads only choose the part's field, file
 * name and type; send() does the rest: it reads the file, builds the request, waits for the
 * exchange and checks the reply. Configuration and settings are read anew on each call. send()
 * still uses the module context after its wait, so this helper and that context must outlive a
 * pending upload.
 */
#include "apis/api_znt_helper.h"

#include "context/module_context.h"
#include "apis/api_errors.h"
#include "apis/models/json_fields.h"
#include "helpers/app_config.h"
#include "helpers/build_settings.h"
#include "helpers/console.h"
#include "apis/network_core.h"
#include "platform/platform_info.h"
#include "apis/query_value.h"
#include "apis/reply_console.h"
#include "helpers/toast_helper.h"
#include "helpers/outside_text.h"

#include <QFile>

namespace ekyc {
namespace {

} // namespace

const QByteArray ApiZNTHelper::timeOutBody = QByteArrayLiteral("{\"statusCode\": -1, \"statusMessage\": \"Timed out\"}");
const QByteArray ApiZNTHelper::failureBody =
    QByteArrayLiteral("{\"statusCode\": -2, \"statusMessage\": \"Something went wrong\"}");

QString ApiZNTHelper::parsePath(const QString &parseType) const
{
    // Only the face-id type is encoded; parseType goes in as it stands, so callers pass text that
    // is already valid inside a query.
    return QStringLiteral("rest/v1/services/parse?parseType=") + parseType + QStringLiteral("&faceIdType=")
           + queryValue(m_context.config().faceIdType().value_or(QString()));
}

QString ApiZNTHelper::getUrl() const
{
    return m_context.config().zntUrl().value_or(QString());
}

HeaderList ApiZNTHelper::getHeaderFileUPload() const
{
    const auto &config = m_context.config();
    return {
        {"Content-Type", "multipart/form-data"},
        {"TokenKey", config.zntTokenKey().value_or(QString()).toUtf8()},
        {"x-csrf-token", config.zntXCsrfToken().value_or(QString()).toUtf8()},
        {"ChannelType", "Web"},
    };
}

QCoro::Task<HttpReply> ApiZNTHelper::upload(const QString &path, const QString &imageFile, const QString &name)
{
    co_return co_await send(path, "image", name + QStringLiteral(".jpeg"), "image/jpeg", imageFile, false);
}

QCoro::Task<HttpReply> ApiZNTHelper::uploadVideo(const QString &path, const QString &videoFile)
{
    const bool iOS = m_context.platform().isIOS();
    co_return co_await send(path, "video", iOS ? QStringLiteral("livenss.mov") : QStringLiteral("liveness.mp4"),
                            iOS ? "file/mov" : "file/mp4", videoFile, true);
}

QCoro::Task<HttpReply> ApiZNTHelper::send(const QString &path, const QByteArray &field, const QString &fileName,
                                          const QByteArray &contentType, const QString &file, bool video)
{
    // The two parts are joined without a separator: a path from parsePath() begins with "rest/",
    // so the configured address has to end with a slash.
    const QString address = getUrl() + path;
    console(QStringLiteral("url: ") + consoleAddress(address));
    try {
        QFile input(file);
        // Thrown inside the try block, so an unreadable file ends as the failureBody reply and
        // nothing is sent.
        if (!input.open(QIODevice::ReadOnly))
            throw ApiException(QStringLiteral("cannot read %1: %2").arg(file, input.errorString()));
        network::Body body;
        body.kind = network::Body::Kind::multipart;
        body.multipart = network::filePart(field, fileName, contentType, input.readAll());
        // Must come before the exchange below: the request is built from the multipart that body
        // still owns, and std::move(body) takes it away.
        const auto request = network::buildRequest(address, getHeaderFileUPload(), body.multipart.get());
        console((video ? QStringLiteral("===> API_REQUEST: ") : QStringLiteral("===API_REQUEST upload image: ")) + consoleAddress(address));
        network::Deadlines deadlines;
        // The two limits run one after the other: with the defaults a call may last 240 s + 60 s =
        // 300 s.
        deadlines.untilReplyBeginsMs = m_context.settings().networkMs(QStringLiteral("partnerUploadTimeoutMs"), 240000);
        // a reply whose body stalls would otherwise keep the customer waiting for good
        deadlines.bodyMs = m_context.settings().networkMs(QStringLiteral("uploadBodyTimeoutMs"), 60000);
        const auto result =
            co_await network::exchange(m_context.network(), network::Peer::partner, request, std::move(body), deadlines);
        // A time-out arrives as a flag, not as an exception, so it is tested before the reply is
        // used. For a video no toast appears here; the caller learns of it from the body alone.
        if (result.timedOut) {
            if (!video) m_context.toasts().showError(QStringLiteral("Timed out"));
            co_return HttpReply::synthesized(timeOutBody);
        }
        printReply(m_context, video ? QStringLiteral("===> API_RESPONSE: ") : QStringLiteral("===API_RESPONSE: "),
                   result.reply.bodyBytes);
        // the host reads the reply as JSON: a page (a proxy's error, a maintenance notice) is a failure
        wire::parseObject(result.reply.bodyBytes);
        // The HTTP status is not examined: a JSON object that came with status 500 is returned as
        // received, so the caller has to look at statusCode.
        co_return result.reply;
    } catch (const std::exception &error) {
        console(QStringLiteral("===> API_ERROR: ") + QString::fromUtf8(error.what()));
        co_return HttpReply::synthesized(failureBody);
    }
}

} // namespace ekyc
