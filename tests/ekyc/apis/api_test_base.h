#pragma once
// What the service-client tests share: one real sandbox per test program, and per test a fresh
// module context pointed at it, whose recording navigator collects the toasts and whose manual
// clock keeps them up.
#include <QtTest>

#include "apis/api_errors.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "helpers/build_settings.h"
#include "helpers/wait_for.h"
#include "platform/platform_info.h"
#include "sandbox_process.h"
#include "test_context.h"

namespace ekyc::test {

struct Toast {
    QString message;
    bool error = false;
    bool operator==(const Toast &other) const { return message == other.message && error == other.error; }
};

inline QList<Toast> toastsOn(const RecordingNavigator &navigator)
{
    // every toast opened, also one that a later toast has replaced
    QList<Toast> toasts;
    for (const QVariantMap &toast : navigator.toastsOpened)
        toasts.append({toast.value("message").toString(), toast.value("error").toBool()});
    return toasts;
}

inline char *toString(const Toast &toast)
{
    return QTest::toString(QString("%1 (%2)").arg(toast.message, toast.error ? "error" : "plain"));
}

class ApiTestBase : public QObject {
    Q_OBJECT
protected:
    SandboxProcess sandbox;
    std::unique_ptr<TestContext> module;

    ModuleContext &context() { return module->context(); }
    QList<Toast> toasts() const { return toastsOn(module->navigator); }

    void startSandbox() { QVERIFY(sandbox.start()); }
    void prepare()
    {
        sandbox.reset();
        TestContext::Setup setup;
        setup.settingsFiles << sandbox.settingsPath();
        module = std::make_unique<TestContext>(std::move(setup));
        configure();
    }
    void finish() { module.reset(); }

    // The configuration a test starts from: environment "dev", nothing else set.
    void configure(AppConfigValues values = {})
    {
        if (!values.env) values.env = QStringLiteral("dev");
        context().config().setConfig(values);
    }
    QString signIn(const QString &pid = "001090001234", const QString &phone = "0912345678")
    {
        const QString token = sandbox.session(pid, phone);
        context().session().setValue(token);
        return token;
    }
    void shortenTimeouts(int exchangeMs, int uploadBodyMs, int videoMs, int partnerMs)
    {
        QVERIFY(context().settings().loadOverride(sandbox.shortenTimeouts(exchangeMs, uploadBodyMs, videoMs, partnerMs)));
    }
};

} // namespace ekyc::test
