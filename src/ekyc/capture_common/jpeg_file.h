#pragma once
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

namespace ekyc {

// Writes a picture as a JPEG of quality 100 to `path`, flushed to storage before the upload
// reads it back; "" on success, else the reason. Safe to run off the UI thread.
QString writeJpegFile(const QImage &image, const QString &path);

// The same, run on a worker thread so that the UI thread stays free to draw the progress; throws
// std::runtime_error with the reason on failure.
QCoro::Task<void> writeJpegFileOffThread(QImage image, QString path);

} // namespace ekyc
