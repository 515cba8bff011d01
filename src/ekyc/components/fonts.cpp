#include "components/fonts.h"

#include "helpers/console.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QPointer>
#include <QFontDatabase>

namespace ekyc {

QStringList registerFonts()
{
    // once per application: a module that made its own application and was destroyed with it
    // leaves the next application without the fonts
    static QPointer<QCoreApplication> registeredWith;
    static QStringList families;
    if (registeredWith && registeredWith == QCoreApplication::instance()) return families;
    registeredWith = QCoreApplication::instance();
    families.clear();

    QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                    QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            console(QStringLiteral("Font not loaded: ") + path);
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family)) families.append(family);
    }
    families.sort();
    return families;
}

} // namespace ekyc
