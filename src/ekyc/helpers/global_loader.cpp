#include "helpers/global_loader.h"

#include "context/module_context.h"
#include "context/qml_singleton.h"

namespace ekyc {

GlobalLoader *GlobalLoader::create(QQmlEngine *, QJSEngine *)
{
    return exposeToQml(ModuleContext::requireCurrent().loader());
}

void GlobalLoader::show()
{
    if (m_count++ == 0) emit visibleChanged();
}

void GlobalLoader::hide()
{
    if (m_count == 0) return;   // an unmatched hide must not hide a later show
    if (--m_count == 0) emit visibleChanged();
}

} // namespace ekyc
