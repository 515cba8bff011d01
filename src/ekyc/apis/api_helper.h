#pragma once
#include "apis/http_reply.h"

#include <QCoroTask>
#include <QString>

namespace ekyc {

class ModuleContext;

// The one HTTP client of the account-opening service. It keeps no state of its own: make one per
// call, on the module's context (configuration, session token, settings, network, toasts).
// It picks the base address by the configured environment, attaches the header set and the
// session token (read when each request is built), applies the time-outs, prints each request
// and reply on the console (never the token or an OTP), shows error toasts, and turns a time-out
// into a synthesized HTTP 408 reply instead of an error. Other transport failures, and bodies
// that are not a JSON object where one is decoded, throw ApiException.
class ApiHelper {
public:
    // Whether post() may print the request body; bodies that carry an OTP code must not be.
    enum class BodyLog { print, hide };

    static const QByteArray timeOutBody;        // get, getNoLog, post, upload
    static const QByteArray videoTimeOutBody;   // uploadVideo on a time-out
    static const QByteArray videoFailureBody;   // uploadVideo on any other failure
    static inline const QString genericError = QStringLiteral("Đã có lỗi xảy ra vui lòng thử lại sau");
    static inline const QString postHttpError = QStringLiteral("Đã có lỗi xảy ra, vui lòng thử lại");
    static inline const QString livenessPath = QStringLiteral("user-api/lead-auth/private/api/pid/liveness");

    explicit ApiHelper(ModuleContext &context) : m_context(context) {}

    QString getUrl() const;                 // the base address of the configured environment
    HeaderList getHeader() const;           // the JSON header set
    HeaderList getHeaderFileUPload() const; // the upload header set
    QString getJWT() const;                 // the session token, or ""

    // 60 s for the whole exchange (setting "exchangeTimeoutMs").
    QCoro::Task<HttpReply> get(const QString &path);
    QCoro::Task<HttpReply> getNoLog(const QString &path);   // the reply body is not printed
    // body nullopt: a POST without any body.
    QCoro::Task<HttpReply> post(const QString &path, std::optional<QByteArray> body = std::nullopt,
                                BodyLog bodyLog = BodyLog::print);
    // One part "file", named fileName + ".jpeg", type "file/jpeg". 60 s until the reply begins
    // (setting "exchangeTimeoutMs"), then 60 s for its body (setting "uploadBodyTimeoutMs").
    QCoro::Task<HttpReply> upload(const QString &path, const QString &imageFile, const QString &fileName);
    // The face video to "user-api/lead-auth/private/api/pid/liveness"; 120 s until the reply
    // begins (setting "videoUploadTimeoutMs"), then 60 s for its body (setting
    // "uploadBodyTimeoutMs"). Never throws for a failed transfer: it returns the video time-out
    // or failure reply.
    QCoro::Task<HttpReply> uploadVideo(const QString &videoFile);

private:
    QCoro::Task<HttpReply> getWithLog(const QString &path, bool logBody);
    HttpReply timedOutReply(const QString &address);
    int networkMs(const QString &name, int fallback) const;

    ModuleContext &m_context;
};

} // namespace ekyc
