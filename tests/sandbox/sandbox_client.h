#pragma once
#include "sandbox_process.h"

#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QSslConfiguration>

namespace ekyc::test {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// One answer of the sandbox as a plain client sees it.
struct Answer {
    int status = 0;                                   // 0 when no HTTP reply came
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QJsonObject json() const;
    QJsonObject data() const { return json().value("data").toObject(); }
};

// A multipart upload with one file part.
struct FilePart {
    QByteArray name, filename, contentType, bytes;
};

// A small HTTPS client of the sandbox that trusts nothing but its test CA, independent of the
// module's request and reply records.
class SandboxClient {
public:
    explicit SandboxClient(SandboxProcess &sandbox);

    Answer send(const QByteArray &method, const QString &path, const QByteArray &body = {},
                const Headers &headers = {}, int timeoutMs = 10000);
    Answer upload(const QString &path, const FilePart &file, const Headers &headers = {}, int timeoutMs = 10000);
    Answer get(const QString &path, const QString &token = {}) { return send("GET", path, {}, bearer(token)); }
    Answer post(const QString &path, const QByteArray &body, const QString &token = {})
    {
        return send("POST", path, body, bearer(token));
    }

    // Registers the lead and confirms the OTP the sandbox sent; returns the bearer token.
    QString signUp(const QString &phone, const QString &pid);

    static Headers bearer(const QString &token);
    // The step-one bodies as the module writes them.
    static QByteArray registration(const QString &phone, const QString &pid);
    static QByteArray confirmation(const QString &phone, const QString &pid, const QString &session, const QString &otp);

private:
    Answer finish(QNetworkReply *reply, int timeoutMs);

    SandboxProcess &m_sandbox;
    QNetworkAccessManager m_manager;
    QSslConfiguration m_tls;
};

} // namespace ekyc::test
