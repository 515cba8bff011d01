#pragma once
#include <QDir>
#include <QFile>

namespace ekyc_sdk::test {

// The process's threads that are workers of a face pipeline, as the system lists them: the
// workers name their threads "ekyc face detection" and "ekyc face liveness" (names are cut to
// 15 characters there). Their QThread objects have no parent, so the system is the place to look.
inline int faceWorkerThreads()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("ekyc face "))
            ++count;
    }
    return count;
}

// Whether the system lists the process's threads at all.
inline bool threadsAreListed() { return QDir(QStringLiteral("/proc/self/task")).exists(); }

} // namespace ekyc_sdk::test
