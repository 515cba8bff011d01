#include "helpers/global_loader.h"

#include "helpers/qml_singleton.h"

#include <QQmlEngine>

namespace ekyc {

GlobalLoader &GlobalLoader::shared()
{
    static GlobalLoader *loader = new GlobalLoader;
    return *loader;
}

GlobalLoader *GlobalLoader::create(QQmlEngine *, QJSEngine *)
{
    return exposeToQml(shared());
}

void GlobalLoader::show()
{
    auto &self = shared();
    if (self.m_count++ == 0) emit self.visibleChanged();
}

void GlobalLoader::hide()
{
    auto &self = shared();
    if (self.m_count == 0) return;   // an unmatched hide must not hide a later show
    if (--self.m_count == 0) emit self.visibleChanged();
}

void GlobalLoader::resetForTest()
{
    const bool wasVisible = isVisible();
    m_count = 0;
    if (wasVisible) emit visibleChanged();
}

} // namespace ekyc
