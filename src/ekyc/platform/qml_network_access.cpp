#include "platform/qml_network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include "platform/network_access.h"

namespace ekyc {
namespace {

// Lays the module's TLS configuration on every request it sends, speaks HTTP/1.1 like the service
// calls (see network_core.cpp), follows redirects only within the origin, and gives up on a transfer that has been silent for 30 s, so a
// picture shows its placeholder instead of loading for ever.
class TrustingAccessManager : public QNetworkAccessManager {
public:
    TrustingAccessManager(const QSslConfiguration &ssl, QObject *parent) : QNetworkAccessManager(parent), m_ssl(ssl)
    {
        setTransferTimeout(QNetworkRequest::DefaultTransferTimeoutConstant);
        // a picture's address never leads the engine to another origin
        setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &original, QIODevice *data) override
    {
        QNetworkRequest request(original);
        request.setSslConfiguration(m_ssl);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        return QNetworkAccessManager::createRequest(op, request, data);
    }

private:
    const QSslConfiguration m_ssl;
};

} // namespace

QmlNetworkAccessFactory::QmlNetworkAccessFactory(NetworkAccess &access) : m_ssl(access.sslConfiguration()) {}

QNetworkAccessManager *QmlNetworkAccessFactory::create(QObject *parent)
{
    return new TrustingAccessManager(m_ssl, parent);
}

} // namespace ekyc
