// ekyc-gallery DIR: writes the component gallery (one PNG per component state) into DIR.
#include "gallery.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(EkycPlugin)

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: ekyc-gallery DIR\n");
        return 2;
    }
    return runGallery(args.at(1));
}
