#pragma once
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "helpers/personal_texts.h"

namespace ekyc {

// The session store, one for the module's lifetime (the module context's). The module keeps the
// session token under "JWT".
class AppData {
public:
    void setValue(const QVariant &value) { m_values.insert(QStringLiteral("JWT"), value); }
    // The value under "JWT", or an invalid QVariant when absent.
    QVariant getValue() const { return m_values.value(QStringLiteral("JWT")); }
    // The token as text, "" when none is stored.
    QString getJWT() const { return getValue().toString(); }

    // The personal data seen in the service's bodies, which the console hides (apis/reply_console.h).
    PersonalTexts &personalTexts() { return m_personal; }

private:
    QVariantMap m_values;
    PersonalTexts m_personal;
};

} // namespace ekyc
