#pragma once
#include "apis/http_reply.h"

#include <QCoroTask>
#include <QString>

namespace ekyc {

class ModuleContext;

// The client of the partner bank's capture service: multipart uploads of the partner mode's ID
// photos and face video to the host-supplied address, with the partner's four headers. It only
// checks that a reply is a JSON object (the host reads it as one) and never throws for a failed
// transfer: a time-out, before the reply or inside its body (settings "partnerUploadTimeoutMs",
// "uploadBodyTimeoutMs"), becomes {"statusCode": -1, ...} and any other failure, a reply that is
// not a JSON object included, {"statusCode": -2, ...}, both with HTTP 408.
class ApiZNTHelper {
public:
    static const QByteArray timeOutBody;
    static const QByteArray failureBody;

    explicit ApiZNTHelper(ModuleContext &context) : m_context(context) {}

    // "rest/v1/services/parse?parseType=" + the type + "&faceIdType=" + the host's face-id type
    // ("" when absent), that type percent-encoded as one query value: a blank or "&" in it can
    // neither make the address invalid nor add a parameter.
    QString parsePath(const QString &parseType) const;

    QString getUrl() const;                  // the host's "znt_url", or ""
    HeaderList getHeaderFileUPload() const;  // "Content-Type", "TokenKey", "x-csrf-token", "ChannelType"

    // Part "image", file name + ".jpeg", type "image/jpeg". 240 s until the reply begins
    // (setting "partnerUploadTimeoutMs"); a time-out also shows the toast "Timed out".
    QCoro::Task<HttpReply> upload(const QString &path, const QString &imageFile, const QString &name);
    // Part "video": "livenss.mov" as "file/mov" on iOS, "liveness.mp4" as "file/mp4" elsewhere.
    QCoro::Task<HttpReply> uploadVideo(const QString &path, const QString &videoFile);

private:
    QCoro::Task<HttpReply> send(const QString &path, const QByteArray &field, const QString &fileName,
                                const QByteArray &contentType, const QString &file, bool video);

    ModuleContext &m_context;
};

} // namespace ekyc
