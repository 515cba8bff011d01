/*
 * Encodes a picture and forces it to storage, reporting failure as text; the coroutine runs that
 * on a worker thread and turns the text into an exception.
 */
#include "capture_common/jpeg_file.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>
#include <unistd.h>

#include "image/image_utils.h"

namespace ekyc {

QString writeJpegFile(const QImage &image, const QString &path)
{
    if (path.isEmpty()) return QStringLiteral("no temporary-files directory");
    // Encoding precedes opening, so a failed encode leaves an existing file untouched.
    const QByteArray bytes = ekyc_sdk::ImageUtils::encodeJpg(image, 100);
    if (bytes.isEmpty()) return QStringLiteral("the picture could not be encoded");
    QFile file(path);
    // The order matters: flush hands QFile's buffer to the system, and only then can fsync store
    // it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()
        || ::fsync(file.handle()) != 0)
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

QCoro::Task<void> writeJpegFileOffThread(QImage image, QString path)
{
    QFuture<QString> writing = QtConcurrent::run(writeJpegFile, std::move(image), std::move(path));
    const QString error = co_await writing;
    if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
}

} // namespace ekyc
