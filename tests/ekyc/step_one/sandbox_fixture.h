#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace ekyc::test {

// A running ekyc-sandbox for one test program: it starts the process, writes the settings that
// point a module at it and talks to its admin interface (scenario, faults, the OTP sent, the requests
// received). A module reaches it over real TLS, trusting the sandbox's CA through the settings
// file it writes.
class SandboxFixture {
public:
    SandboxFixture();
    ~SandboxFixture();
    bool isRunning() const { return m_running; }
    const QString &error() const { return m_error; }
    // The settings file that points a module at this sandbox (its address and CA).
    const QString &settingsPath() const { return m_settingsPath; }
    // The service's own address ("https://127.0.0.1:PORT/"), which also serves the partner routes.
    const QString &partnerBaseUrl() const { return m_baseUrl; }

    // Fresh state: scenario as started, no faults, no leads, no recorded requests.
    void reset();
    void setScenario(const QJsonObject &changes);
    void addFault(const QJsonObject &fault);
    // No faults any more; the replies a delay holds go at once.
    void clearFaults();
    // The last OTP the service "sent" (its "otp" value), "" when none.
    QString lastOtp();
    // Every request received, oldest first.
    QJsonArray requests();
    // Only those whose path ends with the text.
    QJsonArray requestsTo(const QString &pathEnd);
    // The body of a recorded request as a JSON object (empty when it is not one).
    static QJsonObject bodyOf(const QJsonValue &request);
    // A lead past its OTP, with a bearer token the module can use: {"token", "lead"}.
    QJsonObject session(const QString &phone, const QString &pid, const QString &lastStep);

private:
    QJsonValue admin(const QByteArray &method, const QString &path, const QJsonValue &body = {});

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_baseUrl;
    QString m_adminBase;
    QString m_settingsPath;
    bool m_running = false;
    QString m_error;
};

} // namespace ekyc::test
