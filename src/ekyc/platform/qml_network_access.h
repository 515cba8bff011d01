#pragma once
#include <QQmlNetworkAccessManagerFactory>
#include <QSslConfiguration>

namespace ekyc {

class NetworkAccess;

// The access managers the QML engine asks for (pictures with an https address, such as the card
// pictures): every request carries the module's TLS configuration, the system CAs plus the
// settings' extra CA, like the service calls. The engine may ask from its loader threads, so the
// configuration is taken once, when the factory is made, and only read afterwards.
class QmlNetworkAccessFactory : public QQmlNetworkAccessManagerFactory {
public:
    explicit QmlNetworkAccessFactory(NetworkAccess &access);
    QNetworkAccessManager *create(QObject *parent) override;

private:
    const QSslConfiguration m_ssl;
};

} // namespace ekyc
