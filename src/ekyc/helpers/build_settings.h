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
    // or when a network deadline in it ("network.*Ms") is not a whole number above 0.
    bool loadOverride(const QString &path, QString *error = nullptr);

    QString serviceBaseUrl(const QString &env) const;   // "dev", "pilot", anything else is production
    QString defaultLogoUrl() const;
    QString hotline() const;
    QString digitalBankingRegistrationUrl() const;
    QString document(const QString &name) const;
    QString extraCaCertificate() const;                   // a PEM file path, or ""
    int networkMs(const QString &name, int fallback) const;
    QJsonObject section(const QString &name) const;
    const QJsonObject &all() const { return m_root; }

private:
    QJsonObject m_root;
};

} // namespace ekyc
