#pragma once
// What the service-client tests share: one real sandbox per test program, the module pointed at
// it, a recording navigator that collects toasts, and a manual clock so toasts stay put.
#include <QtTest>

#include "apis/api_errors.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "helpers/build_settings.h"
#include "helpers/clock.h"
#include "platform/platform_info.h"
#include "recording_navigator.h"
#include "sandbox_process.h"
#include "helpers/toast_helper.h"
#include "helpers/wait_for.h"

namespace ekyc::test {

struct Toast {
    QString message;
    bool error = false;
    bool operator==(const Toast &other) const { return message == other.message && error == other.error; }
};

inline QList<Toast> toastsOn(const RecordingNavigator &navigator)
{
    QList<Toast> toasts;
    for (const auto &route : navigator.entries())
        if (route.kind == Route::Kind::overlay && route.component.fileName() == QLatin1String("ToastSheet.qml"))
            toasts.append({route.properties.value("message").toString(), route.properties.value("error").toBool()});
    return toasts;
}

inline char *toString(const Toast &toast)
{
    return QTest::toString(QString("%1 (%2)").arg(toast.message, toast.error ? "error" : "plain"));
}

// The configuration a test starts from: environment "dev", nothing else set.
inline void configure(AppConfigValues values = {})
{
    if (!values.env) values.env = QStringLiteral("dev");
    AppConfig::shared().setConfig(values);
}

class ApiTestBase : public QObject {
    Q_OBJECT
protected:
    SandboxProcess sandbox;
    ManualClock clock;
    std::unique_ptr<RecordingNavigator> navigator;

    QList<Toast> toasts() const { return toastsOn(*navigator); }

    void startSandbox() { QVERIFY(sandbox.start()); }
    void prepare()
    {
        sandbox.reset();
        BuildSettings::reset();
        QVERIFY(BuildSettings::loadOverride(sandbox.settingsPath()));
        AppConfig::shared().resetForTest();
        configure();
        AppData::shared().clearForTest();
        PlatformInfo::setCurrent(Platform::android);
        Clock::install(&clock);
        ToastHelper::resetForTest();
        navigator = std::make_unique<RecordingNavigator>();
    }
    void finish()
    {
        navigator.reset();
        Clock::install(nullptr);
    }
    QString signIn(const QString &pid = "001090001234", const QString &phone = "0912345678")
    {
        const QString token = sandbox.session(pid, phone);
        AppData::shared().setValue(token);
        return token;
    }
};

} // namespace ekyc::test
