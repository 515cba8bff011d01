// The Qt host's wrapper of the C surface (ekyc_host_qt.h): results, calls answered now, later or
// never, and one module at a time. The module side is reached through its context.
#include <QtTest>

#include "context/module_context.h"
#include "ekyc_host_qt.h"
#include "helpers/wait_for.h"
#include "platform/host_channels.h"

using ekyc::host::Call;
using ekyc::host::Module;
using ekyc::host::Result;

namespace {

Result invokeAndWait(Module &module, const QString &channel, const QString &method, const QString &argument)
{
    std::optional<Result> result;
    module.invoke(channel, method, argument, [&](const Result &answer) { result = answer; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 5000)) qFatal("the module never answered");
    return *result;
}

// The module calls the host and waits: the value, or the error code the host's side gave.
QString moduleCallsHost(const QString &channel, const QVariant &argument = {})
{
    try {
        return ekyc::waitFor(ekyc::ModuleContext::current()->channels().invokeMethod(channel, channel, argument)).toString();
    } catch (const ekyc::HostChannelError &error) {
        return QStringLiteral("error ") + error.code();
    }
}

} // namespace

class TestCapiQt : public QObject {
    Q_OBJECT
    std::unique_ptr<Module> module;

private slots:
    void init()
    {
        QString error;
        module = Module::start({QString(), QStringLiteral("android"), false}, &error);
        QVERIFY2(module, qPrintable(error));
    }
    void cleanup() { module.reset(); }

    void results_of_invoke_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("code");
        QTest::newRow("configuration") << "config" << R"({"screen_id": "/step_one"})" << true << "";
        QTest::newRow("not an object") << "config" << R"(["x"])" << false << "INVALID_CONFIG";
        QTest::newRow("no such channel") << "payments" << "{}" << false << "NO_HANDLER";
    }
    void results_of_invoke()
    {
        QFETCH(QString, channel);
        QFETCH(QString, argument);
        QFETCH(bool, ok);
        QFETCH(QString, code);
        const Result result = invokeAndWait(*module, channel, QStringLiteral("set_config"), argument);
        QCOMPARE(result.ok, ok);
        QCOMPARE(result.errorCode, code);
    }

    void calls_reach_the_handler_with_their_argument()
    {
        std::vector<std::tuple<QString, ekyc_argument_kind, QByteArray>> seen;
        module->setCallHandler([&](Call call) {
            seen.emplace_back(call.channel(), call.kind(), call.argument());
            call.reply(QStringLiteral("true"));
        });
        QCOMPARE(moduleCallsHost(QStringLiteral("close"), QVariantMap{{"data", "EKyc Closing"}}), QStringLiteral("true"));
        QCOMPARE(moduleCallsHost(QStringLiteral("init_channel")), QStringLiteral("true"));
        QCOMPARE(seen.size(), size_t(2));
        QCOMPARE(std::get<1>(seen[0]), EKYC_ARGUMENT_MAP);
        QCOMPARE(std::get<2>(seen[0]), QByteArray(R"({"data":"EKyc Closing"})"));
        QCOMPARE(std::get<1>(seen[1]), EKYC_ARGUMENT_NONE);
        QVERIFY(std::get<2>(seen[1]).isEmpty());
    }

    void a_call_answered_later_or_never()
    {
        std::optional<Call> kept;
        module->setCallHandler([&](Call call) {
            if (call.channel() == QLatin1String("init_channel")) kept.emplace(std::move(call));
            // any other call is dropped unanswered
        });
        QTimer::singleShot(50, [&] { kept->reply(QStringLiteral("{\"znt_url\": \"x\"}")); });
        QCOMPARE(moduleCallsHost(QStringLiteral("init_channel")), QStringLiteral("{\"znt_url\": \"x\"}"));
        QVERIFY(kept->answered());
        QCOMPARE(moduleCallsHost(QStringLiteral("close")), QStringLiteral("error NOT_ANSWERED"));

        module->setCallHandler(nullptr);
        QCOMPARE(moduleCallsHost(QStringLiteral("close")), QStringLiteral("error NO_HANDLER"));
    }

    void one_module_at_a_time()
    {
        QString error;
        QVERIFY(!Module::start({}, &error));
        QCOMPARE(error, QStringLiteral("a module is already running"));
        module.reset();
        QVERIFY(Module::start({QString(), QString(), false}, &error));
    }
};

QTEST_MAIN(TestCapiQt)
#include "test_capi_qt.moc"
