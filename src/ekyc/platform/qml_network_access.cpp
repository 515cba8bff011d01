#include "platform/qml_network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include "platform/network_access.h"

namespace ekyc {
namespace {

// Lays the module's TLS configuration on every request it sends.
class TrustingAccessManager : public QNetworkAccessManager {
public:
    TrustingAccessManager(const QSslConfiguration &ssl, QObject *parent) : QNetworkAccessManager(parent), m_ssl(ssl) {}

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &original, QIODevice *data) override
    {
        QNetworkRequest request(original);
        request.setSslConfiguration(m_ssl);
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
