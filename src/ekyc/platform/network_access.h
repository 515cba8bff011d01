#pragma once
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <memory>

class QNetworkAccessManager;

namespace ekyc {

class BuildSettings;

// The module's two HTTP peers: the account-opening service and the partner capture service.
enum class NetworkPeer { accountOpening, partner };

// One access manager per peer, for the module's lifetime: the connection cache ignores
// per-request TLS settings, so every request of one manager carries the same configuration,
// made of the system CAs plus the build settings' extra CA (never fewer checks).
class NetworkAccess {
public:
    explicit NetworkAccess(const BuildSettings &settings);
    ~NetworkAccess();
    NetworkAccess(const NetworkAccess &) = delete;
    NetworkAccess &operator=(const NetworkAccess &) = delete;

    QNetworkAccessManager &manager(NetworkPeer peer);
    // Reads the extra CA again when the settings name another one; connections made under the
    // old trust are then dropped.
    QSslConfiguration sslConfiguration();
    // The most bytes the module reads of one reply (the settings' "network.maxReplyBytes").
    qint64 maxReplyBytes() const;

    // Owns the waits of the exchanges in flight (PendingResult), so that they end with the module.
    QObject &waits() { return m_waits; }
    // The module ends: the coroutines waiting for a reply unwind (ModuleEnded), resuming none of
    // the code that asked, and the requests in flight are aborted.
    void end();

private:
    const BuildSettings &m_settings;
    QObject m_waits;
    std::unique_ptr<QNetworkAccessManager> m_managers[2];
    bool m_caLoaded = false;
    QString m_caPath;
    QList<QSslCertificate> m_extraCas;
};

} // namespace ekyc
