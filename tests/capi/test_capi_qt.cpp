// The Qt host's wrapper of the C surface (ekyc_host_qt.h): results, calls answered now, later,
// twice or never (also after the module ended), closing the module's view on each platform, and
// one module at a time. The module side is reached through its context.
#include <QQuickWindow>
#include <QtTest>

#include "context/module_context.h"
#include "ekyc_host_qt.h"
#include "helpers/wait_for.h"
#include "platform/host_channels.h"
#include "platform/module_view_close.h"
#include "platform/platform_info.h"

using ekyc::host::Call;
using ekyc::host::Module;
using ekyc::host::Result;

namespace {

// Makes the callback-style invoke blocking: qWaitFor turns the event loop until the answer is
// stored, for at most 5000 ms. The callback writes to a local by reference, so the function must
// not return before it has run; qFatal ends the program on a timeout instead.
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
        // The channel name serves as the method name too. waitFor rethrows the host's failure as
        // HostChannelError, which becomes text such as "error NO_HANDLER", so a test compares
        // values and failures in the same way.
        return ekyc::waitFor(ekyc::ModuleContext::current()->channels().invokeMethod(channel, channel, argument)).toString();
    } catch (const ekyc::HostChannelError &error) {
        return QStringLiteral("error ") + error.code();
    }
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so no row sees
// another's module. A test that needs other options has to reset this module before it starts its
// own.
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
    // Runs after a failed check too, so the next init() can start a module. Resetting a pointer
    // the test has already emptied does nothing.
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
        // The method is set_config in each row, so the "payments" row can fail on its channel
        // alone.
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
        // A QVariantMap reaches the host as compact JSON of kind MAP. The second call passed no
        // argument, a default QVariant, and arrives as kind NONE with no bytes.
        QCOMPARE(std::get<2>(seen[0]), QByteArray(R"({"data":"EKyc Closing"})"));
        QCOMPARE(std::get<1>(seen[1]), EKYC_ARGUMENT_NONE);
        QVERIFY(std::get<2>(seen[1]).isEmpty());
    }

    void a_call_answered_later_or_never()
    {
        std::optional<Call> kept;
        // Moving the Call out keeps it open after the handler returns. A "close" call is not
        // moved, so it is destroyed unanswered when the handler ends, and the module gets
        // NOT_ANSWERED rather than waiting on.
        module->setCallHandler([&](Call call) {
            if (call.channel() == QLatin1String("init_channel")) kept.emplace(std::move(call));
            // any other call is dropped unanswered
        });
        // Set before the call because moduleCallsHost blocks; the timer fires in the event loop
        // that runs during that wait. By then the handler must have filled kept, as an empty
        // optional may not be dereferenced.
        QTimer::singleShot(50, [&] { kept->reply(QStringLiteral("{\"znt_url\": \"x\"}")); });
        QCOMPARE(moduleCallsHost(QStringLiteral("init_channel")), QStringLiteral("{\"znt_url\": \"x\"}"));
        QVERIFY(kept->answered());
        QCOMPARE(moduleCallsHost(QStringLiteral("close")), QStringLiteral("error NOT_ANSWERED"));

        module->setCallHandler(nullptr);
        QCOMPARE(moduleCallsHost(QStringLiteral("close")), QStringLiteral("error NO_HANDLER"));
    }

    // A host that answers a call twice, or answers after the module ended, is refused with
    // EKYC_ERROR and a reason; the module goes on with the first answer, and nothing crashes.
    void a_second_answer_is_refused_data()
    {
        QTest::addColumn<bool>("firstIsFailure");
        QTest::addColumn<bool>("secondIsFailure");
        QTest::newRow("reply, reply") << false << false;
        QTest::newRow("reply, fail") << false << true;
        QTest::newRow("fail, reply") << true << false;
        QTest::newRow("fail, fail") << true << true;
    }
    void a_second_answer_is_refused()
    {
        QFETCH(bool, firstIsFailure);
        QFETCH(bool, secondIsFailure);
        ekyc_call *raw = nullptr;
        // The C handler is set directly on the module's handle, so the test holds the bare
        // ekyc_call and can answer it repeatedly. A lambda without captures converts to the C
        // function pointer; the address of raw travels as user data.
        ekyc_set_host_handler(
            module->handle(), [](void *out, ekyc_call *call, const char *, const char *, ekyc_argument_kind, const char *) {
                *static_cast<ekyc_call **>(out) = call;
            },
            &raw);
        auto answer = [&](bool failure, const char *text) {
            return failure ? ekyc_call_fail(raw, "HOST", text) : ekyc_call_reply(raw, text);
        };
        // Both answers are given while moduleCallsHost waits below. The last error is empty after
        // the accepted answer, so the text found after the second one belongs to that refusal.
        QTimer::singleShot(0, [&] {
            QCOMPARE(answer(firstIsFailure, "first"), EKYC_OK);
            QCOMPARE(QByteArray(ekyc_last_error()), QByteArray());
            QCOMPARE(answer(secondIsFailure, "second"), EKYC_ERROR);
            QVERIFY(QByteArray(ekyc_last_error()).contains("answered already"));
        });
        // The first answer decides: "fail, reply" gives "error HOST" although a reply followed,
        // and "reply, fail" gives "first".
        QCOMPARE(moduleCallsHost(QStringLiteral("init_channel")),
                 firstIsFailure ? QStringLiteral("error HOST") : QStringLiteral("first"));
        // Refused again now that the module has taken its answer and gone on: the host's pointer
        // still gets an error code, not undefined behaviour.
        QCOMPARE(answer(secondIsFailure, "third"), EKYC_ERROR);
        QCOMPARE(ekyc_call_reply(nullptr, "x"), EKYC_INVALID_ARGUMENT);
    }

    void an_answer_after_the_module_ended_is_refused()
    {
        std::optional<Call> kept;
        module->setCallHandler([&](Call call) { kept.emplace(std::move(call)); });
        auto *channels = &ekyc::ModuleContext::current()->channels();
        channels->invokeMethod(QStringLiteral("init_channel"), QStringLiteral("set_config"), {});   // not awaited
        // The call may reach the handler only once the event loop turns, and the module must not
        // end before the host holds it.
        QTRY_VERIFY(kept.has_value());
        module.reset();
        kept->reply(QStringLiteral("late"));   // through the wrapper: refused, no crash
        // The wrapper counts the call as answered even though the reply was refused. Its reply
        // returns no status here, so the reason is read from ekyc_last_error().
        QVERIFY(kept->answered());
        QVERIFY(QByteArray(ekyc_last_error()).contains("module has ended"));
    }

    // Closing the module's view hides the module's window alone; the host's window stays, and the
    // host is told once through the wrapper's handler (on iOS only after it answered "true").
    void closing_the_view_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("hostAnswer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("android") << "android" << "" << true;
        QTest::newRow("desktop") << "" << "" << true;
        QTest::newRow("iOS, true") << "ios" << "true" << true;
        QTest::newRow("iOS, false") << "ios" << "false" << false;
    }
    void closing_the_view()
    {
        QFETCH(QString, platform);
        QFETCH(QString, hostAnswer);
        QFETCH(bool, closes);
        // The module from init() has to end first, since a second start is refused while one runs.
        module.reset();
        QString error;
        module = Module::start({QString(), platform, true}, &error);
        QVERIFY2(module, qPrintable(error));
        QQuickWindow hostWindow;
        hostWindow.show();
        int closedTold = 0;
        module->setViewClosedHandler([&] { ++closedTold; });
        module->setCallHandler([&](Call call) { call.reply(hostAnswer); });
        ekyc::ModuleContext &context = *ekyc::ModuleContext::current();
        QWindow *moduleWindow = nullptr;
        // The module's window is found by elimination: the visible top-level window that is not
        // the host's.
        for (QWindow *window : QGuiApplication::topLevelWindows())
            if (window != &hostWindow && window->isVisible()) moduleWindow = window;
        QVERIFY(moduleWindow);

        bool asked = false;
        // The context and the flag are parameters, not captures: the lambda is a temporary and its
        // captures would be gone when the coroutine resumes after co_await. The references point
        // to locals of the test, which waits for asked below.
        [](ekyc::ModuleContext &running, bool &done) -> QCoro::Task<> {
            co_await ekyc::closeModuleView(running);
            done = true;
        }(context, asked);
        QTRY_VERIFY(asked);
        // Leaves time for a second or unwanted notice to arrive, so the count below proves exactly
        // one, or none for "iOS, false", where the window must also still be visible.
        QTest::qWait(50);
        QCOMPARE(closedTold, closes ? 1 : 0);
        QCOMPARE(moduleWindow->isVisible(), !closes);
        QVERIFY(hostWindow.isVisible());
    }

    // A host that runs the module's loop gets control back when the module closes its view.
    void run_returns_when_the_view_closes()
    {
        bool told = false;
        module->setViewClosedHandler([&] { told = true; });
        // run() blocks, so the close is queued beforehand and starts inside the loop. The returned
        // task is dropped; a QCoro task starts at once and runs on without being awaited.
        QTimer::singleShot(0, [] { ekyc::closeModuleView(*ekyc::ModuleContext::current()); });
        QCOMPARE(module->run(), EKYC_RUN_VIEW_CLOSED);
        QVERIFY(told);
        // and the loop runs again afterwards, until quit
        QTimer::singleShot(0, [this] { module->quit(7); });
        // quit's argument becomes run's result, which tells a host's own quit from
        // EKYC_RUN_VIEW_CLOSED.
        QCOMPARE(module->run(), 7);
    }

    void one_module_at_a_time()
    {
        QString error;
        QVERIFY(!Module::start({}, &error));
        QCOMPARE(error, QStringLiteral("a module is already running"));
        module.reset();
        // The started module is a temporary that ends with this statement, leaving cleanup()
        // nothing to destroy.
        QVERIFY(Module::start({QString(), QString(), false}, &error));
    }
};

QTEST_MAIN(TestCapiQt)
#include "test_capi_qt.moc"
