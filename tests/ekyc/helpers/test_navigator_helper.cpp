/*
 * Drives the navigation helper against a recording navigator and checks two records: the helper's
 * list of route names and the navigator's stack of pages. A push through the helper enters the
 * name in the history first, then a route for it reaches the navigator; a pop shortens both. The
 * tests read the names from the helper, the pages, their properties and the log from the
 * navigator, and the printed lines from a console capture. Each test builds its own context, so it
 * starts with an empty history and a single first page on the stack.
 */
#include <QtTest>

#include "console_capture.h"
#include "navigation/navigator_helper.h"
#include "navigation/route_table.h"
#include "recording_navigator.h"
#include "test_context.h"

using namespace ekyc;
using ekyc::test::ConsoleCapture;
using ekyc::test::RecordingNavigator;
using ekyc::test::TestContext;

class TestNavigatorHelper : public QObject {
    Q_OBJECT
private slots:
    void pushNamedAppendsAndLogs()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        NavigatorHelper &helper = module.navigation();
        ConsoleCapture console;
        helper.pushNamed("/step_one");
        helper.pushNamed("/otp_step_one", QVariantMap{{"phone", "0912345678"}});

        QCOMPARE(helper.routingHistory(), QStringList({"/step_one", "/otp_step_one"}));
        // Every push prints the whole history, numbered from 1, before its own line, so the second
        // push lists both routes. The closing line is worded differently when arguments are given.
        const QStringList expected = {
            "After addRoute", "Routing history", "1. /step_one", "Push to the next screen: /step_one",
            "After addRoute", "Routing history", "1. /step_one", "2. /otp_step_one",
            "Push to the next screen with Args: /otp_step_one"};
        // the route generator adds its own "Go to Step: " line for names outside the table
        QStringList helperLines = console.lines;
        helperLines.removeIf([](const QString &line) { return line.startsWith("Go to Step: "); });
        QCOMPARE(helperLines, expected);
        // the generated OTP route carries neither a name nor the arguments given
        QCOMPARE(navigator.top().name, std::nullopt);
        QVERIFY(!navigator.top().arguments.isValid());
        QCOMPARE(navigator.top().properties.value("mode").toString(), QString("OTP_STEP_ONE"));
    }

    void historyChangesBeforeTheNavigatorMoves()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        NavigatorHelper &helper = module.navigation();
        helper.pushNamed("/");
        helper.pushReplacementNamed("/step_one");
        helper.pushNamed("/otp_step_one");
        helper.pop();
        // One snapshot of the history per call above, taken as the navigator changes. Each already
        // shows the new state: the replacement has swapped "/" for "/step_one", and the pop has
        // dropped the OTP route. Updating the history after the navigator would shift these lists
        // by one call.
        QCOMPARE(navigator.historyAtChange,
                 QList<QStringList>({{"/"}, {"/step_one"}, {"/step_one", "/otp_step_one"}, {"/step_one"}}));
    }

    void pushReplacementOnEmptyHistoryLeavesOneEntry()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        NavigatorHelper &helper = module.navigation();
        ConsoleCapture console;
        // There is no last entry to swap here, so the name is simply added to the history, while
        // the navigator still replaces its page.
        helper.pushReplacementNamed("/step_one");
        QCOMPARE(helper.routingHistory(), QStringList({"/step_one"}));
        QCOMPARE(console.lines.first(), QString("Push replacement Named"));
        QCOMPARE(navigator.depth(), 1);   // replaced the first page
    }

    void popUntilTrimsHistoryAndStack_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QStringList>("expected");
        const QStringList journey = {"/step_one", "/step_two", "/step_three", "/step_three_front_camera"};
        QTest::newRow("to a middle route") << "/step_two" << journey << QStringList({"/step_one", "/step_two"});
        QTest::newRow("to the current route") << "/step_three_front_camera" << journey << journey;
        // The target itself is kept when it is found. A name that is not in the history matches
        // nothing, so every entry goes.
        QTest::newRow("to a route never opened") << "/success_page" << journey << QStringList();
        QTest::newRow("on an empty history") << "/step_two" << QStringList() << QStringList();
    }

    void popUntilTrimsHistoryAndStack()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, history);
        QFETCH(QStringList, expected);
        TestContext module;
        NavigatorHelper &helper = module.navigation();
        // Fills the history only; the navigator gets no page from this.
        for (const auto &name : history) helper.addRoute(name);
        // Created after the history is filled, so that the first captured line comes from popUntil
        // and not from addRoute.
        ConsoleCapture console;
        helper.popUntil(target);
        QCOMPARE(helper.routingHistory(), expected);
        QCOMPARE(console.lines.first(), QString("After popUntil"));
        QCOMPARE(console.lines.last(), "Pop util: " + target);
    }

    void navigatorPopUntilStopsAtTheNamedPageOrTheFirst()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        for (const char *name : {"/step_one", "/step_two", "/step_three"}) {
            Route route;
            route.name = QString(name);
            navigator.push(route);
        }
        navigator.push(Route{});   // a generated page has no name
        // The stack holds five pages by now: the first one, three named and one unnamed. This call
        // drops the unnamed page and "/step_three", leaving three; the next finds no match and
        // stops at one.
        navigator.popUntil("/step_two");
        QCOMPARE(navigator.topName(), std::optional<QString>("/step_two"));
        navigator.popUntil("/nowhere");
        QCOMPARE(navigator.depth(), 1);   // never pops the first page
    }

    void popOnEmptyHistoryDoesNothing()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        NavigatorHelper &helper = module.navigation();
        helper.pop();
        QVERIFY(helper.routingHistory().isEmpty());
        QCOMPARE(navigator.depth(), 1);
        // An empty log shows that the helper returned without calling the navigator at all, which
        // the unchanged depth alone would not prove.
        QVERIFY(navigator.log.isEmpty());
    }

    void popShortensHistoryEvenWhenNothingCanBePopped()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        NavigatorHelper &helper = module.navigation();
        // Puts a name in the history without a page behind it. The pop then removes the name
        // although the navigator has just its first page, which it keeps.
        helper.addRoute("/step_one");
        helper.pop();
        QVERIFY(helper.routingHistory().isEmpty());
        QCOMPARE(navigator.depth(), 1);
    }

    void generatorServesOtpModesAndUnknownNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::newRow("step one, no arguments") << "/otp_step_one" << QVariant() << "EKycOtp.qml" << "mode" << "OTP_STEP_ONE";
        QTest::newRow("step one, a text") << "/otp_step_one" << QVariant("x") << "EKycOtp.qml" << "mode" << "OTP_STEP_ONE";
        // The map asks for another mode on purpose: the mode follows from the route name, and the
        // arguments cannot override it.
        QTest::newRow("step one, a map") << "/otp_step_one" << QVariant(QVariantMap{{"mode", "OTP_STEP_FOUR"}})
                                         << "EKycOtp.qml" << "mode" << "OTP_STEP_ONE";
        QTest::newRow("step four, a map") << "/otp_step_four" << QVariant(QVariantMap{{"a", 1}}) << "EKycOtp.qml"
                                          << "mode" << "OTP_STEP_FOUR";
        // An unknown name still opens a page, which receives the name as a property.
        QTest::newRow("unknown name") << "/partner_unknown" << QVariant() << "NoRoutePage.qml" << "unknownRoute"
                                      << "/partner_unknown";
    }

    void generatorServesOtpModesAndUnknownNames()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, arguments);
        QFETCH(QString, file);
        QFETCH(QString, property);
        QFETCH(QString, value);
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        NavigatorHelper &helper = module.navigation();
        ConsoleCapture console;
        helper.pushNamed(name, arguments);
        QCOMPARE(navigator.top().component.fileName(), file);
        QCOMPARE(navigator.top().properties.value(property).toString(), value);
        QVERIFY(!navigator.top().name);
        QVERIFY(!navigator.top().arguments.isValid());
        QVERIFY(console.containsLine("Go to Step: " + name));
    }

    void pushNamedWithCallbackRunsTheCallbackWhenPopped()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        NavigatorHelper &helper = module.navigation();
        int calls = 0;
        // The caller gives no route name; the helper supplies "/step_four_point_one" itself.
        helper.pushNamedWithCallback([&] { ++calls; });
        QCOMPARE(helper.routingHistory(), QStringList({"/step_four_point_one"}));
        // The arguments reach the page only if the route table serves this name as a named route;
        // a generated page carries none, so there is nothing to compare.
        if (module->routes().isNamed("/step_four_point_one"))
            QCOMPARE(navigator.top().arguments, QVariant(QString("")));
        QCOMPARE(calls, 0);
        helper.pop();
        QCOMPARE(calls, 1);
    }

    void goBackToPopsWhenKnownElseReplaces()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        NavigatorHelper &helper = module.navigation();
        helper.pushNamed("/step_one");
        helper.pushNamed("/step_two");
        helper.goBackTo("/step_one");
        QCOMPARE(helper.routingHistory(), QStringList({"/step_one"}));
        // "/step_three" is not in the history, so the current entry is replaced and "/step_one"
        // does not stay beneath it.
        helper.goBackTo("/step_three");
        QCOMPARE(helper.routingHistory(), QStringList({"/step_three"}));
        QVERIFY(navigator.log.last().startsWith("replace") || navigator.log.last().startsWith("add"));
    }

    void overlayResultReachesTheAwaitingCoroutine()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        NavigatorHelper &helper = module.navigation();
        QVariant result;
        bool finished = false;
        // The lambda needs a name: the coroutine reaches its captures through the lambda object,
        // which must still exist when the coroutine resumes. A temporary would be gone by then.
        auto task = [&]() -> QCoro::Task<void> {
            result = co_await helper.showOverlay(QUrl("qrc:/Dialog.qml"), {});
            finished = true;
        };
        // Runs at once up to the co_await and returns while the overlay is open. Dropping the
        // returned task does not stop the coroutine.
        task();
        QVERIFY(!finished);
        QCOMPARE(navigator.overlayCount(), 1);
        // The value given to this pop becomes the result of the co_await. The coroutine may resume
        // through the event loop, hence the wait that follows.
        navigator.pop(QVariant(true));
        QTRY_VERIFY_WITH_TIMEOUT(finished, 2000);
        QCOMPARE(result, QVariant(true));
    }
};

QTEST_GUILESS_MAIN(TestNavigatorHelper)
#include "test_navigator_helper.moc"
