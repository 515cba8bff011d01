#pragma once
#include <QHash>
#include <QString>
#include <utility>

namespace ekyc {

class AppConfig;

// The bilingual texts of the partner capture screens ("vi" and "en").
class I18NHelper {
public:
    explicit I18NHelper(const AppConfig &config) : m_config(config) {}

    // The text for the configured language ("vi" when none). A key or language without a text
    // gives the key itself, so a missing text shows up instead of an empty label.
    QString getString(const QString &key) const;
    static const QHash<QString, std::pair<QString, QString>> &jsonObject();

private:
    const AppConfig &m_config;
};

} // namespace ekyc
