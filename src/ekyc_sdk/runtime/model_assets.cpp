#include "model_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace ekyc_sdk {

namespace {
QMutex g_mutex;
QString g_directory;
} // namespace

void ModelAssets::setModelsDirectory(const QString &directory)
{
    QMutexLocker lock(&g_mutex);
    g_directory = directory;
}

QStringList ModelAssets::candidateDirectories()
{
    QStringList dirs;
    {
        QMutexLocker lock(&g_mutex);
        if (!g_directory.isEmpty())
            return {g_directory};
    }
    const QString fromEnv = qEnvironmentVariable("EKYC_MODELS_DIR");
    if (!fromEnv.isEmpty())
        return {fromEnv};
    if (QCoreApplication::instance()) {
        QDir dir(QCoreApplication::applicationDirPath());
        for (int up = 0; up <= 4; ++up) {
            dirs << dir.absoluteFilePath(QStringLiteral("assets/models"));
            if (!dir.cdUp())
                break;
        }
    }
    dirs << QDir::current().absoluteFilePath(QStringLiteral("assets/models"));
    return dirs;
}

QString ModelAssets::modelsDirectory()
{
    const QStringList dirs = candidateDirectories();
    if (dirs.size() == 1)
        return dirs.front();
    for (const QString &dir : dirs) {
        if (QFileInfo(dir).isDir())
            return dir;
    }
    return {};
}

QString ModelAssets::path(const QString &assetName)
{
    QString file = assetName;
    if (file.startsWith(QStringLiteral("models/")))
        file = file.mid(7);
    const QStringList dirs = candidateDirectories();
    for (const QString &dir : dirs) {
        const QString candidate = dir + QLatin1Char('/') + file;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return dirs.front() + QLatin1Char('/') + file; // missing: the load error names this path

}

} // namespace ekyc_sdk
