/*
 * Creates each peer's network manager on first use, builds the TLS configuration with the extra
 * certificates, and stops the traffic when the module ends. The certificates are cached by their
 * path, and a changed path also empties the connection caches of the managers made so far.
 */
#include "platform/network_access.h"

#include "helpers/build_settings.h"
#include "helpers/pending_result.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace ekyc {

NetworkAccess::NetworkAccess(const BuildSettings &settings) : m_settings(settings) {}

// The managers close their TLS connections here, while the application is still whole.
NetworkAccess::~NetworkAccess() = default;

QNetworkAccessManager &NetworkAccess::manager(NetworkPeer peer)
{
    auto &slot = m_managers[peer == NetworkPeer::partner ? 1 : 0];
    if (!slot) {
        slot = std::make_unique<QNetworkAccessManager>();
        // the service calls decide each redirect themselves (network_core.cpp); anything else this
        // manager sends stays within its origin
        slot->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    }
    return *slot;
}

void NetworkAccess::end()
{
    // The waits go first, so the aborts below find no coroutine left to resume.
    endPendingResults(m_waits);
    for (auto &manager : m_managers) {
        if (!manager) continue;
        for (QNetworkReply *reply : manager->findChildren<QNetworkReply *>()) {
            // abort() makes a reply emit finished, so its listeners are cut off beforehand.
            reply->disconnect();
            reply->abort();
        }
    }
}

qint64 NetworkAccess::maxReplyBytes() const
{
    return m_settings.maxReplyBytes();
}

QSslConfiguration NetworkAccess::sslConfiguration()
{
    const QString path = m_settings.extraCaCertificate();
    // The flag makes the first call load even when the path is empty and so equals the initial
    // m_caPath. New contents under an unchanged path are not read again.
    if (!m_caLoaded || path != m_caPath) {
        m_caLoaded = true;
        m_caPath = path;
        m_extraCas = path.isEmpty() ? QList<QSslCertificate>() : QSslCertificate::fromPath(path, QSsl::Pem);
        for (auto &manager : m_managers)
            if (manager) manager->clearConnectionCache();
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    if (!m_extraCas.isEmpty()) {
        auto cas = config.caCertificates();
        cas.append(m_extraCas);
        config.setCaCertificates(cas);
    }
    return config;
}

} // namespace ekyc
