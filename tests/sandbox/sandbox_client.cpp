/*
 * Sends single HTTPS requests to a running sandbox and waits for each answer, so that a test reads
 * as a plain sequence of calls. The two request builders share one TLS configuration and pass the
 * pending reply to finish, which runs a local event loop until the reply ends or the time-out
 * passes. signUp chains two such calls and fetches the OTP through the admin interface in between.
 * The sandbox must be started before a client is built, because the constructor loads the CA from
 * a path that is known only after the start.
 */
#include "sandbox_client.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QTimer>

namespace ekyc::test {
namespace {

// A fragment without braces: the two body builders splice it in as the last members of their
// objects, so it must neither begin nor end with a comma.
const QByteArray kAttribution =
    "\"partnerCode\":\"\",\"referralCode\":\"\",\"campaignId\":\"\",\"adjustAdid\":\"\",\"adjustNetworkName\":\"\","
    "\"adjustCampaignName\":\"\",\"adjustTrackerName\":\"\",\"adjustAdgroupName\":\"\",\"adjustCreativeName\":\"\"";

} // namespace

// A body that is not a JSON object gives an empty object, so lookups in it yield undefined values
// instead of failing.
QJsonObject Answer::json() const { return QJsonDocument::fromJson(body).object(); }

SandboxClient::SandboxClient(SandboxProcess &sandbox) : m_sandbox(sandbox)
{
    m_tls = QSslConfiguration::defaultConfiguration();
    m_tls.setCaCertificates(QSslCertificate::fromPath(sandbox.caPath()));   // nothing but the test CA
}

Answer SandboxClient::send(const QByteArray &method, const QString &path, const QByteArray &body,
                           const Headers &headers, int timeoutMs)
{
    // The base URL ends in a slash, so a path that starts with one goes out with two; signUp uses
    // both spellings.
    QNetworkRequest request(QUrl(m_sandbox.baseUrl() + path));
    request.setSslConfiguration(m_tls);
    for (const auto &[name, value] : headers) request.setRawHeader(name, value);
    if (!body.isEmpty() && !request.hasRawHeader("Content-Type")) request.setRawHeader("Content-Type", "application/json");
    return finish(m_manager.sendCustomRequest(request, method, body), timeoutMs);
}

Answer SandboxClient::upload(const QString &path, const FilePart &file, const Headers &headers, int timeoutMs)
{
    QNetworkRequest request(QUrl(m_sandbox.baseUrl() + path));
    request.setSslConfiguration(m_tls);
    for (const auto &[name, value] : headers) request.setRawHeader(name, value);
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=\"" + file.name + "\"; filename=\"" + file.filename + "\"");
    part.setRawHeader("Content-Type", file.contentType);
    part.setBody(file.bytes);
    multipart->append(part);
    QNetworkReply *reply = m_manager.post(request, multipart);
    // The multipart has to outlive the transfer, so the reply owns it and the delete in finish
    // frees both.
    multipart->setParent(reply);
    return finish(reply, timeoutMs);
}

Answer SandboxClient::finish(QNetworkReply *reply, int timeoutMs)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    if (!reply->isFinished()) reply->abort();   // the client gave up: the reply is lost to it
    // With no reply header received, the status attribute is unset and toInt gives 0.
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  reply->isOpen() ? reply->readAll() : QByteArray(), reply->error()};
    delete reply;
    return answer;
}

QString SandboxClient::signUp(const QString &phone, const QString &pid)
{
    const Answer registered = post("user-api/lead-auth/public/api/register", registration(phone, pid));
    const QString session = registered.data().value("sessionToConfirmed").toString();
    const Answer confirmed = post("/user-api/lead-auth/public/api/confirmOTP",
                                  confirmation(phone, pid, session, m_sandbox.lastOtp()));
    // Empty when either step was refused, since missing members read as empty strings.
    return confirmed.data().value("jwt").toString();
}

Headers SandboxClient::bearer(const QString &token)
{
    return token.isEmpty() ? Headers() : Headers{{"Authorization", "Bearer " + token.toUtf8()}};
}

QByteArray SandboxClient::registration(const QString &phone, const QString &pid)
{
    return "{\"phone\":\"" + phone.toUtf8() + "\",\"pid\":\"" + pid.toUtf8() + "\",\"channel\":\"MOBILE_TKA/android\","
           + kAttribution + "}";
}

QByteArray SandboxClient::confirmation(const QString &phone, const QString &pid, const QString &session,
                                       const QString &otp)
{
    return "{\"phone\":\"" + phone.toUtf8() + "\",\"pid\":\"" + pid.toUtf8()
           + "\",\"channel\":\"MOBILE_TKA/android\",\"sessionToConfirmed\":\"" + session.toUtf8() + "\",\"otp\":\""
           + otp.toUtf8() + "\"," + kAttribution + "}";
}

} // namespace ekyc::test
