#include "platform/temporary_files.h"

#include <QDateTime>
#include <QDir>
#include <atomic>
#include <QTemporaryDir>

namespace ekyc {

TemporaryFiles::TemporaryFiles(QString name) : m_name(std::move(name)) {}
TemporaryFiles::~TemporaryFiles() = default;

QString TemporaryFiles::directory()
{
    // QTemporaryDir makes the folder readable by its owner only: ID photos are personal data.
    if (!m_dir) m_dir = std::make_unique<QTemporaryDir>(QDir::temp().filePath(m_name + QStringLiteral("-XXXXXX")));
    return m_dir->isValid() ? m_dir->path() : QString();
}

QString TemporaryFiles::filePath(const QString &fileName)
{
    const QString folder = directory();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(fileName);
}

QString TemporaryFiles::newFilePath(const QString &prefix, const QString &suffix)
{
    static std::atomic<int> counter = 0;   // two shots in one millisecond still get two files
    return filePath(QStringLiteral("%1_%2_%3.%4").arg(prefix).arg(QDateTime::currentMSecsSinceEpoch()).arg(++counter).arg(suffix));
}

void TemporaryFiles::remove() { m_dir.reset(); }   // QTemporaryDir removes its folder when it goes

} // namespace ekyc
