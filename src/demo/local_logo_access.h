#pragma once
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

// Answers requests for one made-up host from a local picture, so the banner loads a real logo
// through the engine's network layer without reaching any network.
class LocalLogoAccess : public QNetworkAccessManager {
public:
    LocalLogoAccess(QString host, QString logoPath, QObject *parent)
        : QNetworkAccessManager(parent), m_host(std::move(host)), m_logoPath(std::move(logoPath)) {}

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        if (request.url().host() != m_host)
            return QNetworkAccessManager::createRequest(op, request, data);
        QNetworkRequest local(request);
        local.setUrl(QUrl::fromLocalFile(m_logoPath));
        return QNetworkAccessManager::createRequest(op, local, data);
    }

private:
    QString m_host;
    QString m_logoPath;
};
