#include "components/fonts.h"

#include "helpers/console.h"

#include <QDirIterator>
#include <QFontDatabase>

namespace ekyc {

QStringList registerFonts()
{
    static QStringList families;
    if (!families.isEmpty()) return families;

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
