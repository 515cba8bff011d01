#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace ekyc::test {

// The real ekyc-sandbox, started on free loopback ports for one test case or suite. It writes a
// settings file (settingsPath()) that points a module at it: its address and its test CA.
class SandboxProcess {
public:
    SandboxProcess() = default;
    ~SandboxProcess();

    bool start(const QStringList &extraArguments = {});
    // Asks it to end (SIGTERM); true when it ended by itself, false when it had to be killed.
    bool stop();

    QString baseUrl() const { return m_baseUrl; }     // "https://127.0.0.1:PORT/"
    QString settingsPath() const;
    QString caPath() const { return m_caPath; }
    QString adminUrl() const { return m_adminUrl; }   // "http://127.0.0.1:APORT/"

    // The admin interface (plain HTTP on its own loopback port). Each call waits for its answer.
    QJsonValue admin(const QByteArray &method, const QString &path, const QJsonObject &body = {});
    void reset() { admin("POST", "/reset"); }
    void scenario(const QJsonObject &changes) { admin("POST", "/scenario", changes); }
    void fault(const QJsonObject &fault) { admin("POST", "/faults", fault); }
    QJsonArray requests() { return admin("GET", "/requests").toArray(); }
    QJsonObject lastRequest();
    void clearRequests() { admin("DELETE", "/requests"); }
    QString lastOtp() { return admin("GET", "/otp").toObject().value("otp").toString(); }
    // A lead that confirmed its OTP; returns its bearer token.
    QString session(const QString &pid = "001090001234", const QString &phone = "0912345678",
                    const QString &lastStep = "1");

    // Writes a settings file with shortened network time-outs; returns its path.
    QString shortenTimeouts(int exchangeMs, int uploadBodyMs, int videoMs, int partnerMs);

private:
    QProcess m_process;
    QTemporaryDir m_dir;
    QString m_baseUrl, m_adminUrl, m_caPath;
};

// Helpers on one recorded request.
QString headerValue(const QJsonObject &request, const QString &name, bool *present = nullptr);
QStringList headerNames(const QJsonObject &request);

} // namespace ekyc::test
