/*
 * Runs the sandbox executable as a child process and talks to its admin interface. start waits for
 * the line that announces both addresses, then takes the CA path from the settings file the child
 * was told to write; until it has succeeded, the addresses and the CA path are empty. The admin
 * calls are synchronous: each spins a local event loop and returns the JSON answer, on which the
 * shorthands in the header build. The free functions at the end read the headers of one recorded
 * request.
 */
#include "sandbox_process.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

namespace ekyc::test {

SandboxProcess::~SandboxProcess() { stop(); }

bool SandboxProcess::start(const QStringList &extraArguments)
{
    if (!m_dir.isValid()) return false;
    m_process.setProgram(QStringLiteral(EKYC_SANDBOX_EXE));
    m_process.setArguments(QStringList{"--write-settings", settingsPath()} + extraArguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);   // its complaints show in the test log
    m_process.start();
    if (!m_process.waitForStarted(5000)) return false;
    QByteArray firstLine;
    // Output can arrive in fragments, so they are gathered until a whole line is there; the ten
    // seconds apply to each wait, not to the sum.
    while (!firstLine.contains('\n')) {
        if (!m_process.waitForReadyRead(10000)) {
            qWarning("the sandbox did not start");
            return false;
        }
        firstLine += m_process.readAllStandardOutput();
    }
    static const QRegularExpression pattern(
        QStringLiteral(R"(listening on (https://127\.0\.0\.1:\d+/) admin (http://127\.0\.0\.1:\d+/))"));
    const auto match = pattern.match(QString::fromUtf8(firstLine));
    if (!match.hasMatch()) return false;
    m_baseUrl = match.captured(1);
    m_adminUrl = match.captured(2);
    QFile settings(settingsPath());
    if (!settings.open(QIODevice::ReadOnly)) return false;
    m_caPath = QJsonDocument::fromJson(settings.readAll()).object().value("extraCaCertificate").toString();
    return true;
}

// A process that is not running counts as ended well. Otherwise it gets five seconds after the
// terminate request, and a crash in that time also gives false.
bool SandboxProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning) return true;
    m_process.terminate();
    if (m_process.waitForFinished(5000)) return m_process.exitStatus() == QProcess::NormalExit;
    m_process.kill();
    m_process.waitForFinished(2000);
    return false;
}

QString SandboxProcess::settingsPath() const { return m_dir.filePath(QStringLiteral("sandbox-settings.json")); }

QJsonValue SandboxProcess::admin(const QByteArray &method, const QString &path, const QJsonObject &body)
{
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(m_adminUrl + path.mid(1)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply *reply =
        nam.sendCustomRequest(request, method, method == "GET" ? QByteArray() : QJsonDocument(body).toJson());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    // A failed call is only logged. Its answer is still returned, and text that is not JSON
    // becomes an empty object, so requests() then gives an empty list.
    if (status != 200) qWarning("sandbox admin %s %s answered %d: %s", method.constData(), qPrintable(path), status,
                                answer.constData());
    const auto doc = QJsonDocument::fromJson(answer);
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

QJsonObject SandboxProcess::lastRequest()
{
    const auto all = requests();
    return all.isEmpty() ? QJsonObject() : all.last().toObject();
}

QString SandboxProcess::session(const QString &pid, const QString &phone, const QString &lastStep)
{
    return admin("POST", "/session", {{"pid", pid}, {"phone", phone}, {"lastStep", lastStep}})
        .toObject()
        .value("token")
        .toString();
}

QString SandboxProcess::shortenTimeouts(int exchangeMs, int uploadBodyMs, int videoMs, int partnerMs)
{
    const QString path = m_dir.filePath(QStringLiteral("timeouts.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    const QJsonObject network{{"exchangeTimeoutMs", exchangeMs}, {"uploadBodyTimeoutMs", uploadBodyMs},
                              {"videoUploadTimeoutMs", videoMs}, {"partnerUploadTimeoutMs", partnerMs}};
    file.write(QJsonDocument(QJsonObject{{"network", network}}).toJson());
    file.close();
    return path;
}

// Returns the first match, ignoring case. An absent header and one sent empty both give an empty
// string; present tells them apart.
QString headerValue(const QJsonObject &request, const QString &name, bool *present)
{
    if (present) *present = false;
    for (const auto &pair : request.value("headers").toArray()) {
        const auto header = pair.toArray();
        if (header.at(0).toString().compare(name, Qt::CaseInsensitive) == 0) {
            if (present) *present = true;
            return header.at(1).toString();
        }
    }
    return {};
}

QStringList headerNames(const QJsonObject &request)
{
    QStringList names;
    for (const auto &pair : request.value("headers").toArray()) names << pair.toArray().at(0).toString();
    return names;
}

} // namespace ekyc::test
