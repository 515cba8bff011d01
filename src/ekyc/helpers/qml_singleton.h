#pragma once
#include <QJSEngine>

namespace ekyc {

// Hands a module-lifetime instance to QML as a singleton without letting the engine delete it.
template <class T> T *exposeToQml(T &instance)
{
    QJSEngine::setObjectOwnership(&instance, QJSEngine::CppOwnership);
    return &instance;
}

} // namespace ekyc
