#pragma once
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "apis/models/response/capture_id_model.h"

namespace ekyc {

class ModuleContext;

// One ID photo on its way to the partner service: the file written and the reply's body.
struct PartnerCardUpload {
    QString file;       // "<name>.jpg" in the temporary-files directory, read by the host afterwards
    QByteArray body;    // the reply, or the client's own -1 / -2 reply
};

// Enlarges a small photo to the minimum size, writes it as "<name>.jpg" (JPEG, quality 100, off
// the UI thread) and uploads it as part "<name>.jpeg" to the partner's parse service for
// `parseType` ("LegalIdFront", "LegalIdBack"). A failed transfer is a reply (ApiZNTHelper); so is
// a picture that cannot be written: the client's -2 reply, without a request.
QCoro::Task<PartnerCardUpload> uploadPartnerCard(ModuleContext &context, QImage image, QString parseType,
                                                 QString name);

// A reply as the host and the screen see it.
struct PartnerCardReply {
    QByteArray hostData;   // the "close_capture" text
    CaptureIDModel model;  // the decoded reply; default when a key has another type
    bool accepted = false; // "statusCode" 0 in a readable reply
};

// Builds the host data with `hostData` and decodes the reply. Unset (and printed) when the body is
// not a JSON object: there is nothing to hand over. A reply whose keys have other types is still
// handed over, and is not accepted. `side` names it in the console ("front", "back").
std::optional<PartnerCardReply> readPartnerReply(const QByteArray &body, const QString &side,
                                                 const std::function<QByteArray()> &hostData);

} // namespace ekyc
