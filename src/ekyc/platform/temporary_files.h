#pragma once
#include <QString>
#include <memory>

class QTemporaryDir;

namespace ekyc {

// The temporary-files directory of the module: where the ID photos are written before they are
// uploaded. On a phone it is the app's own cache folder; here a folder only this user can read,
// made on first use and removed with everything in it when the module ends (the module context
// owns it).
class TemporaryFiles {
public:
    // `name` starts the folder's name (a random ending follows).
    explicit TemporaryFiles(QString name = QStringLiteral("ekyc"));
    ~TemporaryFiles();
    TemporaryFiles(const TemporaryFiles &) = delete;
    TemporaryFiles &operator=(const TemporaryFiles &) = delete;

    // The directory, made when first asked for; "" when it cannot be made.
    QString directory();
    // The path of `fileName` in it.
    QString filePath(const QString &fileName);
    // The path of a new file in it, "<prefix>_<time>_<count>.<suffix>": a camera's still or video.
    QString newFilePath(const QString &prefix, const QString &suffix);
    // Removes the directory and everything in it now; a file asked for later goes to a new one.
    void remove();

private:
    QString m_name;
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace ekyc
