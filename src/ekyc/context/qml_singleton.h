#pragma once
#include <QJSEngine>

#include "context/module_context.h"
#include "context/state_container.h"

namespace ekyc {

// Hands a module-lifetime instance to QML as a singleton without letting the engine delete it.
template <class T> T *exposeToQml(T &instance)
{
    QJSEngine::setObjectOwnership(&instance, QJSEngine::CppOwnership);
    return &instance;
}

// A state holder's create() for QML: the current module context's holder of type T.
template <class T> T *holderForQml()
{
    return exposeToQml(ModuleContext::requireCurrent().holders().template get<T>());
}

} // namespace ekyc
