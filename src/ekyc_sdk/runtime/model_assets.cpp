/*
 * Finds a model file by trying a list of directories in order. A directory set by the host sits in
 * one mutex-guarded string and, like the environment variable after it, replaces the whole list
 * rather than heading it. The list is rebuilt for each lookup, so a new setting counts from the
 * next call on.
 */
#include "model_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#endif

namespace ekyc_sdk {

namespace {
QMutex g_mutex;
QString g_directory;

// The folder of the binary this code is linked into: the module's shared library in an
// installed app, whose models lie in ../share/ekyc/models beside it.
QString binaryDirectory()
{
#if __has_include(<dlfcn.h>)
    Dl_info info{};
    // A function's own address tells dladdr which binary it was linked into. If that fails, the
    // empty result leaves this candidate out.
    if (dladdr(reinterpret_cast<const void *>(&binaryDirectory), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
    return {};
}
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
    if (const QString binary = binaryDirectory(); !binary.isEmpty())
        dirs << QDir(binary).absoluteFilePath(QStringLiteral("../share/ekyc/models"));
    if (QCoreApplication::instance()) {
        QDir dir(QCoreApplication::applicationDirPath());
        // Step 0 is the application's own directory and step 4 its fourth parent.
        for (int up = 0; up <= 4; ++up) {
            dirs << dir.absoluteFilePath(QStringLiteral("assets/models"));
            if (!dir.cdUp())
                break;
        }
    }
    // Added unconditionally, so the list is never empty and path() may call front().
    dirs << QDir::current().absoluteFilePath(QStringLiteral("assets/models"));
    return dirs;
}

QString ModelAssets::modelsDirectory()
{
    const QStringList dirs = candidateDirectories();
    // A lone candidate, such as a set directory, is returned without checking that it exists.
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
    // "models/x.tflite" becomes "x.tflite"; a name without the prefix stays whole.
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
