// The QML module is linked in statically; this registers its types and files with the engine.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(EkycPlugin)
