#pragma once
#include <QJsonObject>
#include <QString>

namespace ekyc {

// Settings of the build: service addresses per environment, the default logo, the hotline, links,
// document addresses, an extra trusted CA and the network time-outs. They are compiled in as a
// resource; a JSON file named by EKYC_SETTINGS (or given to the C API at start) overrides any key.
class BuildSettings {
public:
    // The compiled-in settings, with the file named by EKYC_SETTINGS merged over them.
    BuildSettings();
    // Merges the file's object over the current settings; false (with the reason) when it cannot,
    // when a network deadline in it ("network.*Ms") or "network.maxReplyBytes" is not a whole
    // number above 0, or when a service address ("serviceBaseUrl") is not an HTTPS address.
    bool loadOverride(const QString &path, QString *error = nullptr);

    QString serviceBaseUrl(const QString &env) const;   // "dev", "pilot", anything else is production
    QString defaultLogoUrl() const;
    QString hotline() const;
    QString digitalBankingRegistrationUrl() const;
    QString document(const QString &name) const;
    QString extraCaCertificate() const;                   // a PEM file path, or ""
    int networkMs(const QString &name, int fallback) const;
    qint64 maxReplyBytes() const;                         // "network.maxReplyBytes"
    QJsonObject section(const QString &name) const;
    // Why the file named by EKYC_SETTINGS was refused ("" when it was read or none is named): the
    // module does not start on settings it was not given.
    QString environmentError() const { return m_environmentError; }
    const QJsonObject &all() const { return m_root; }

private:
    QJsonObject m_root;
    QString m_environmentError;
};

} // namespace ekyc
