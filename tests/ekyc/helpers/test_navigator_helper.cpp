#include <QtTest>

#include "console_capture.h"
#include "navigation/navigator_helper.h"
#include "recording_navigator.h"
#include "navigation/route_table.h"

using namespace ekyc;
using ekyc::test::ConsoleCapture;
using ekyc::test::RecordingNavigator;

class TestNavigatorHelper : public QObject {
    Q_OBJECT
private slots:
    void pushNamedAppendsAndLogs()
    {
        RecordingNavigator navigator;
        ConsoleCapture console;
        NavigatorHelper::pushNamed("/step_one");
        NavigatorHelper::pushNamed("/otp_step_one", QVariantMap{{"phone", "0912345678"}});

        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/step_one", "/otp_step_one"}));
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
        RecordingNavigator navigator;
        NavigatorHelper::pushNamed("/");
        NavigatorHelper::pushReplacementNamed("/step_one");
        NavigatorHelper::pushNamed("/otp_step_one");
        NavigatorHelper::pop();
        QCOMPARE(navigator.historyAtChange,
                 QList<QStringList>({{"/"}, {"/step_one"}, {"/step_one", "/otp_step_one"}, {"/step_one"}}));
    }

    void pushReplacementOnEmptyHistoryLeavesOneEntry()
    {
        RecordingNavigator navigator;
        ConsoleCapture console;
        NavigatorHelper::pushReplacementNamed("/step_one");
        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/step_one"}));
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
        QTest::newRow("to a route never opened") << "/success_page" << journey << QStringList();
        QTest::newRow("on an empty history") << "/step_two" << QStringList() << QStringList();
    }

    void popUntilTrimsHistoryAndStack()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, history);
        QFETCH(QStringList, expected);
        RecordingNavigator navigator;
        for (const auto &name : history) NavigatorHelper::addRoute(name);
        ConsoleCapture console;
        NavigatorHelper::popUntil(target);
        QCOMPARE(NavigatorHelper::routingHistory(), expected);
        QCOMPARE(console.lines.first(), QString("After popUntil"));
        QCOMPARE(console.lines.last(), "Pop util: " + target);
    }

    void navigatorPopUntilStopsAtTheNamedPageOrTheFirst()
    {
        RecordingNavigator navigator;
        for (const char *name : {"/step_one", "/step_two", "/step_three"}) {
            Route route;
            route.name = QString(name);
            navigator.push(route);
        }
        navigator.push(Route{});   // a generated page has no name
        navigator.popUntil("/step_two");
        QCOMPARE(navigator.topName(), std::optional<QString>("/step_two"));
        navigator.popUntil("/nowhere");
        QCOMPARE(navigator.depth(), 1);   // never pops the first page
    }

    void popOnEmptyHistoryDoesNothing()
    {
        RecordingNavigator navigator;
        NavigatorHelper::pop();
        QVERIFY(NavigatorHelper::routingHistory().isEmpty());
        QCOMPARE(navigator.depth(), 1);
        QVERIFY(navigator.log.isEmpty());
    }

    void popShortensHistoryEvenWhenNothingCanBePopped()
    {
        RecordingNavigator navigator;
        NavigatorHelper::addRoute("/step_one");
        NavigatorHelper::pop();
        QVERIFY(NavigatorHelper::routingHistory().isEmpty());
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
        QTest::newRow("step one, a map") << "/otp_step_one" << QVariant(QVariantMap{{"mode", "OTP_STEP_FOUR"}})
                                         << "EKycOtp.qml" << "mode" << "OTP_STEP_ONE";
        QTest::newRow("step four, a map") << "/otp_step_four" << QVariant(QVariantMap{{"a", 1}}) << "EKycOtp.qml"
                                          << "mode" << "OTP_STEP_FOUR";
        QTest::newRow("unknown name") << "/capture_back_id" << QVariant() << "NoRoutePage.qml" << "routeName"
                                      << "/capture_back_id";
    }

    void generatorServesOtpModesAndUnknownNames()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, arguments);
        QFETCH(QString, file);
        QFETCH(QString, property);
        QFETCH(QString, value);
        RecordingNavigator navigator;
        ConsoleCapture console;
        NavigatorHelper::pushNamed(name, arguments);
        QCOMPARE(navigator.top().component.fileName(), file);
        QCOMPARE(navigator.top().properties.value(property).toString(), value);
        QVERIFY(!navigator.top().name);
        QVERIFY(!navigator.top().properties.contains("arguments"));
        QVERIFY(console.containsLine("Go to Step: " + name));
    }

    void pushNamedWithCallbackRunsTheCallbackWhenPopped()
    {
        RecordingNavigator navigator;
        int calls = 0;
        NavigatorHelper::pushNamedWithCallback([&] { ++calls; });
        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/step_four_point_one"}));
        if (RouteTable::isNamed("/step_four_point_one"))
            QCOMPARE(navigator.top().arguments, QVariant(QString("")));
        QCOMPARE(calls, 0);
        NavigatorHelper::pop();
        QCOMPARE(calls, 1);
    }

    void goBackToPopsWhenKnownElseReplaces()
    {
        RecordingNavigator navigator;
        NavigatorHelper::pushNamed("/step_one");
        NavigatorHelper::pushNamed("/step_two");
        NavigatorHelper::goBackTo("/step_one");
        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/step_one"}));
        NavigatorHelper::goBackTo("/step_three");
        QCOMPARE(NavigatorHelper::routingHistory(), QStringList({"/step_three"}));
        QVERIFY(navigator.log.last().startsWith("replace") || navigator.log.last().startsWith("add"));
    }

    void overlayResultReachesTheAwaitingCoroutine()
    {
        RecordingNavigator navigator;
        QVariant result;
        bool finished = false;
        auto task = [&]() -> QCoro::Task<void> {
            result = co_await NavigatorHelper::showOverlay(QUrl("qrc:/Dialog.qml"), {});
            finished = true;
        };
        task();
        QVERIFY(!finished);
        QCOMPARE(navigator.overlayCount(), 1);
        navigator.pop(QVariant(true));
        QTRY_VERIFY_WITH_TIMEOUT(finished, 2000);
        QCOMPARE(result, QVariant(true));
    }
};

QTEST_GUILESS_MAIN(TestNavigatorHelper)
#include "test_navigator_helper.moc"
