#pragma once
#include <QString>
#include <QStringList>

namespace ekyc_sdk {

// Where the model files live. Asset names are "models/<file>" as the classifiers name them; the
// file is looked up in the models directory:
//   1. the directory set with setModelsDirectory() (a host that ships its assets elsewhere, or
//      ":/…" for files compiled into the host's resources);
//   2. else the environment variable EKYC_MODELS_DIR;
//   3. else "../share/ekyc/models" from the binary holding this code (an installed libekyc_host),
//      then "assets/models" beside the application, or in one of its four parent directories,
//      then in the working directory; the first of these that holds the file wins.
class ModelAssets {
public:
    static void setModelsDirectory(const QString &directory); // "" goes back to the lookup
    static QString modelsDirectory();                         // "" when none is found
    static QString path(const QString &assetName);            // "models/x.tflite" -> file path
    static QStringList candidateDirectories();
};

} // namespace ekyc_sdk
