#pragma once
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

namespace ekyc {

class ModuleContext;

// One ID photo on its way to the partner service: the file written and the reply's body.
struct PartnerCardUpload {
    QString file;       // "<name>.jpg" in the temporary-files directory, read by the host afterwards
    QByteArray body;    // the reply, or the client's own -1 / -2 reply
};

// Enlarges a small photo to the minimum size, writes it as "<name>.jpg" (JPEG, quality 100, off
// the UI thread) and uploads it as part "<name>.jpeg" to the partner's parse service for
// `parseType` ("LegalIdFront", "LegalIdBack"). Throws std::runtime_error when the file cannot be
// written; a failed transfer is a reply (ApiZNTHelper).
QCoro::Task<PartnerCardUpload> uploadPartnerCard(ModuleContext &context, QImage image, QString parseType,
                                                 QString name);

} // namespace ekyc
