#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>

#include "helpers/global_loader.h"

namespace ekyc {

// A screen's first load behind the global loading overlay. The loader lives as long as the
// module; the screen may close before the load ends, but the overlay it showed is hidden all the
// same, and `done` (told whether everything loaded) runs only while the screen is still there.
inline QCoro::Task<void> loadBehindOverlay(GlobalLoader &loader, std::function<QCoro::Task<bool>()> load,
                                           QPointer<QObject> screen, std::function<void(bool)> done)
{
    loader.show();
    const bool loaded = co_await load();
    loader.hide();
    if (screen) done(loaded);
}

} // namespace ekyc
