#pragma once
#include <QString>

namespace ekyc::captureroutes {

// The partner capture's screens and where a finished capture goes.
inline const QString front = QStringLiteral("/capture_front_id");
inline const QString back = QStringLiteral("/capture_back_id");
inline const QString liveness = QStringLiteral("/capture_liveness");
inline const QString splash = QStringLiteral("/");

} // namespace ekyc::captureroutes
