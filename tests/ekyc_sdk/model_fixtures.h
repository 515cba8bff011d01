#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <vector>

#include "demo_rules.h"

namespace ekyc_sdk::test {

// A classifier model file whose scores are the given constants whatever the picture: the demo
// tool's graph with zero weights. Written as `fileName` into `directory`.
inline bool writeConstantModel(const QString &directory, const QString &fileName, const std::vector<float> &scores)
{
    const std::vector<float> weights(scores.size() * 2 * demo_models::kFeatures, 0.0f);
    const std::vector<std::uint8_t> bytes = demo_models::gridModel(static_cast<int>(scores.size()), weights, scores, "fixture");
    QFile file(QDir(directory).filePath(fileName));
    return file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size())) == qint64(bytes.size());
}

inline QString modelFileName(const char *asset)
{
    return QString::fromLatin1(asset).mid(7); // without "models/"
}

inline QString demoPicture(const QString &name)
{
    return qEnvironmentVariable("EKYC_DEMO_PICTURES_DIR") + QLatin1Char('/') + name;
}

} // namespace ekyc_sdk::test
