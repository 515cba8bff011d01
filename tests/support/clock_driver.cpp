/*
 * Steps a test module's manual clock by 10 ms at a time and lets Qt handle events after each step,
 * so timers fire in order. The tap wait builds on the conditional wait, whose limit is real time.
 */
#include "clock_driver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

namespace ekyc::test {

void runOnClock(TestContext &module, int ms)
{
    // Part steps round up: 25 ms runs three steps, 30 ms in all.
    for (int step = 0; step < ms; step += 10) {
        module.clock.advance(10);
        QCoreApplication::processEvents();
    }
}

bool runOnClockUntil(TestContext &module, const std::function<bool()> &done, int realMs)
{
    QDeadlineTimer deadline(realMs);
    while (!done() && !deadline.hasExpired()) {
        module.clock.advance(10);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Asked again, so a condition met in the last pass still counts; `done` must bear repeated
    // calls.
    return done();
}

bool tapOnClock(TestContext &module, QCoro::Task<> task, const std::function<bool()> &settled)
{
    // shared: a tap that outlives a failed wait still has its flag
    auto ended = std::make_shared<bool>(false);
    // Captures nothing: the task and flag are parameters, kept in the coroutine's frame after this
    // lambda is gone.
    auto tracking = [](QCoro::Task<> tap, std::shared_ptr<bool> flag) -> QCoro::Task<> {
        co_await std::move(tap);
        *flag = true;
    };
    tracking(std::move(task), ended);
    return runOnClockUntil(module, [&] { return *ended && (!settled || settled()); });
}

QString topPageName(const Navigator &navigator)
{
    const auto &entries = navigator.entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->kind == Route::Kind::page) return it->requestedName;
    return {};
}

QString sceneSettingsFile(const QString &folder, const QString &sceneName)
{
    const QString path = QDir(folder).filePath(sceneName + QStringLiteral(".json"));
    const QJsonObject camera{{"simulated", true}, {"scene", QStringLiteral(EKYC_TEST_SCENE_DIR "/") + sceneName + ".json"}};
    QFile settings(path);
    // Replaces an existing file; a missing folder gives an empty path.
    if (!settings.open(QIODevice::WriteOnly)) return {};
    settings.write(QJsonDocument(QJsonObject{{"camera", camera}}).toJson());
    return path;
}

} // namespace ekyc::test
