/*
 * Runs the sandbox as a child process and drives it over HTTP for the tests. The constructor
 * starts it, reads the service and admin addresses from its output and checks the settings file it
 * wrote; a failure on the way leaves the fixture not running, with the reason in the error text.
 * The other calls go through one blocking admin request, which needs a Qt application object for
 * its event loop.
 */
#include "sandbox_fixture.h"

#include "helpers/build_settings.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

#ifndef EKYC_SANDBOX_BINARY
#error "EKYC_SANDBOX_BINARY must name the ekyc-sandbox executable"
#endif

namespace ekyc::test {

SandboxFixture::SandboxFixture()
{
    const QString settings = m_dir.filePath(QStringLiteral("sandbox-settings.json"));
    m_process.setProgram(QStringLiteral(EKYC_SANDBOX_BINARY));
    m_process.setArguments({QStringLiteral("--write-settings"), settings});
    // Keeps error output apart from standard output, where the address line is looked for.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("the sandbox did not start");
        return;
    }
    // The line may come in pieces, so reading goes on until a newline. The ten seconds apply to
    // each wait, not to the whole loop; when a wait fails, the match below reports whatever
    // arrived.
    QByteArray first;
    while (!first.contains('\n') && m_process.waitForReadyRead(10000)) first += m_process.readAllStandardOutput();
    // Both captured addresses keep their closing slash, which lets admin() append a bare path such
    // as "reset".
    static const QRegularExpression addressPattern(
        QStringLiteral("listening on (https://127\\.0\\.0\\.1:\\d+/) admin (http://127\\.0\\.0\\.1:\\d+/)"));
    const auto match = addressPattern.match(QString::fromUtf8(first));
    if (!match.hasMatch()) {
        m_error = QStringLiteral("unexpected first line from the sandbox: ") + QString::fromUtf8(first);
        return;
    }
    m_baseUrl = match.captured(1);
    m_adminBase = match.captured(2);
    // A throwaway BuildSettings tries the file, so an unreadable one is reported here rather than
    // in a later module.
    if (!BuildSettings().loadOverride(settings, &m_error)) {
        m_error = QStringLiteral("cannot read the sandbox settings: ") + m_error;
        return;
    }
    m_settingsPath = settings;
    m_running = true;
}

SandboxFixture::~SandboxFixture()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Asks first and kills only after five seconds; the last wait collects a killed process.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QJsonValue SandboxFixture::admin(const QByteArray &method, const QString &path, const QJsonValue &body)
{
    static QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(m_adminBase + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QByteArray payload;
    if (body.isObject()) payload = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    QNetworkReply *reply = manager.sendCustomRequest(request, method, payload);
    // The nested loop makes the call synchronous, but other pending events, the module's included,
    // are also handled while it runs.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    // A call without an answer in ten seconds gives an empty object, which the callers turn into
    // an empty string, list or object.
    const QByteArray answer = reply->isFinished() ? reply->readAll() : QByteArray();
    reply->deleteLater();
    const QJsonDocument document = QJsonDocument::fromJson(answer);
    if (document.isArray()) return document.array();
    return document.object();
}

void SandboxFixture::reset() { admin("POST", QStringLiteral("reset")); }
void SandboxFixture::setScenario(const QJsonObject &changes) { admin("POST", QStringLiteral("scenario"), changes); }
void SandboxFixture::addFault(const QJsonObject &fault) { admin("POST", QStringLiteral("faults"), fault); }
void SandboxFixture::clearFaults() { admin("DELETE", QStringLiteral("faults")); }
QString SandboxFixture::lastOtp() { return admin("GET", QStringLiteral("otp")).toObject().value(QStringLiteral("otp")).toString(); }
QJsonArray SandboxFixture::requests() { return admin("GET", QStringLiteral("requests")).toArray(); }

QJsonArray SandboxFixture::requestsTo(const QString &pathEnd)
{
    QJsonArray matching;
    // Matching the end lets a test write "public/api/register" for a path that begins with
    // "user-api/lead-auth/".
    for (const QJsonValue &entry : requests())
        if (entry.toObject().value(QStringLiteral("path")).toString().endsWith(pathEnd)) matching.append(entry);
    return matching;
}

QJsonObject SandboxFixture::bodyOf(const QJsonValue &request)
{
    const QByteArray raw = QByteArray::fromBase64(request.toObject().value(QStringLiteral("bodyBase64")).toString().toLatin1());
    return QJsonDocument::fromJson(raw).object();
}

QJsonObject SandboxFixture::session(const QString &phone, const QString &pid, const QString &lastStep)
{
    QJsonObject body{{QStringLiteral("phone"), phone}, {QStringLiteral("pid"), pid}, {QStringLiteral("lastStep"), lastStep}};
    return admin("POST", QStringLiteral("session"), body).toObject();
}

} // namespace ekyc::test
