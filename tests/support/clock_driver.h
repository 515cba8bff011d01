#pragma once
// Driving a screen under test: its camera frames, throttles and timers run on the module's manual
// clock while its workers (the card model, the uploads) run in real time, so the clock moves on in
// small steps while Qt's event loop runs.
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

#include "test_context.h"

namespace ekyc::test {

// Runs the event loop for `ms` of the module's time, 10 ms a step.
void runOnClock(TestContext &module, int ms);
// Moves the clock on until `done` holds or `realMs` of real time have passed; whether it held.
bool runOnClockUntil(TestContext &module, const std::function<bool()> &done, int realMs = 20000);
// A tap whose work is `task` (a screen's capture): moves the clock on until the task has ended
// and `settled` (when given) holds, e.g. until its upload has ended too; whether it did.
bool tapOnClock(TestContext &module, QCoro::Task<> task, const std::function<bool()> &settled = {});

// The name of the page on top of the navigator, under any overlay (a toast); "" without pages.
QString topPageName(const Navigator &navigator);

// A settings file in `folder` whose simulated camera films the test scene `sceneName`; its path.
QString sceneSettingsFile(const QString &folder, const QString &sceneName);

} // namespace ekyc::test
