#pragma once
#include <QHash>
#include <QString>
#include <utility>

namespace ekyc {

// The bilingual texts of the partner capture screens ("vi" and "en").
class I18NHelper {
public:
    // The text for the configured language ("vi" when none). A key or language without a text
    // gives the key itself, so a missing text shows up instead of an empty label.
    static QString getString(const QString &key);
    static const QHash<QString, std::pair<QString, QString>> &jsonObject();
};

} // namespace ekyc
