#pragma once
#include <QByteArray>
#include <QString>

namespace ekyc {

// The JSON text handed to the host with "close_capture" after each partner upload: the photo or
// video files the host reads, the screen that sent it and the partner service's replies, keys in
// the order "capture", "liveness", "screen_id", "data". A reply body goes in decoded, with its own
// key order; a body that is not a JSON object throws DecodeError (the host is then not told).
namespace capturehostdata {

QByteArray afterFront(const QString &frontPath, const QByteArray &frontReply);
// `frontReply` empty (no front upload in this run of the module) is sent as null.
QByteArray afterBack(const QString &frontPath, const QByteArray &frontReply, const QString &backPath,
                     const QByteArray &backReply);
QByteArray afterLiveness(const QString &videoPath, const QString &imagePath, const QByteArray &livenessReply);

} // namespace capturehostdata
} // namespace ekyc
