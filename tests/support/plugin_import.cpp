// Tests link the QML module statically; this registers its types and files with the engine.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(EkycPlugin)
