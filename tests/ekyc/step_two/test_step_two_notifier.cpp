/*
 * Drives step two's number choice end to end: reserving the phone number, searching by tail,
 * reserving a found number, declining, and failing in each of these calls. A test acts through the
 * notifier, waits with finish() for the call to end, then compares what the sandbox received, what
 * the host channels were sent, the routing history and the notifier's own state. The sandbox lives
 * for the whole run and is reset before each test, while the module is built anew, so counts and
 * histories start afresh. Tests that list events must create their HostRecorder before acting.
 */
#include <QtTest>

#include "flow_test_support.h"
#include "helpers/app_data.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

// Signs the test in and is also the number the phone option reserves. The expected request body
// repeats it as a literal and the expected events carry its length, 10, so a change here has to be
// made there too.
const QString kPhone = QStringLiteral("0912345678");

} // namespace

// Step two's state holder against the sandbox over TLS, signed in, on a fresh module context per test.
class TestStepTwoNotifier : public FlowTest {
    Q_OBJECT

    QStringList buttonNames()
    {
        // Each button becomes one "id:name:value" string, so a single list comparison checks the
        // order, the label and the length value together, as in "1:TK 4 ký tự:4".
        QStringList names;
        for (const auto &button : stepTwo().selectButtons())
            names << QString::number(button.id) + ":" + button.name + ":" + button.value;
        return names;
    }
    // the numbers the list shows: its model's rows, as the view reads them
    QStringList shownNumbers()
    {
        QAbstractItemModel *rows = stepTwo().shownAccountRows();
        // The role is looked up by its name because its number belongs to the model. QHash::key
        // gives 0 for a name it does not hold, so a renamed role would read the wrong data instead
        // of stopping here.
        const int role = rows->roleNames().key("accountNumber");
        QStringList numbers;
        for (int i = 0; i < rows->rowCount(); ++i) numbers << rows->index(i, 0).data(role).toString();
        return numbers;
    }

    void search(const QString &tail)
    {
        // The option is switched before the tail is entered because the notifier starts on the
        // phone option, which reserves the phone number without searching. The tail's length then
        // picks the range: "68" searches 3-6 and "1234567" searches 7-9.
        stepTwo().setSpecialNumberType(EKycStepTwoNotifier::tailOption);
        stepTwo().onTailNumberChanged(tail);
        finish(stepTwo().searchSpecialAccount());
    }

private slots:
    void initTestCase() { QVERIFY(startSandbox()); }
    void init()
    {
        // Tests compare request counts and take the first recorded request, so requests left from
        // an earlier test would break them.
        sandbox->reset();
        newModule();
        const QJsonObject session = sandbox->session(kPhone, "001090001234", "1");
        // The module gets the token of a session the sandbox itself opened, so the calls that
        // follow are made signed in.
        context().session().setValue(session.value("token").toString());
        stepOne().setPhoneNumber(kPhone);
        // Builds the four length ranges with their tags. The search tests expect such a tag,
        // "3-6", as the range in the request and as the account length in the events.
        stepTwo().initTailNumberTypeDropDownButtonList();
        // The recorded step decides where a finished choice leads. With "1" that is /step_three,
        // which the routing checks below rely on.
        stepTwo().setLastStep("1");
    }
    // The module goes after each test and the sandbox only after the last one, so no module
    // outlives the service it talks to.
    void cleanup() { module.reset(); }
    void cleanupTestCase() { sandbox.reset(); }

    void phoneOptionReservesThePhoneNumber()
    {
        HostRecorder host(context().channels());
        navigation().pushNamed("/step_two");
        // Nothing has set the option in this test, so this also pins the phone number as the
        // default choice.
        QVERIFY(stepTwo().isPhoneOption());
        finish(stepTwo().searchSpecialAccount());
        // With the phone option the same call skips the search and goes straight to the
        // reservation.
        QCOMPARE(sandbox->requestsTo("search/special-account").size(), 0);
        const QJsonArray reserved = sandbox->requestsTo("select/special-account");
        QCOMPARE(reserved.size(), 1);
        // The sandbox records the body in base64. It is decoded and compared as text, not as a
        // parsed object, so the order of the fields and the spacing count as well.
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(reserved.first().toObject().value("bodyBase64").toString().toLatin1())),
                 QString("{\"accountNumber\":\"0912345678\",\"isPhone\":true}"));
        // The same choice is reported twice under different account types, lucky_account and then
        // Phonenumber. The length is that of the phone number, 10.
        QCOMPARE(host.events(), QStringList({
            "REGISTER_ESODEP_NUMBER_INPUT {\"dataArray\": [{\"account_type\": \"lucky_account\"},{\"account_length\": \"10\"}]}",
            "REGISTER_ESODEP_NUMBER_INPUT_INS_ADJ {\"dataArray\": [{\"account_type\": \"Phonenumber\"},{\"account_length\": \"10\"}]}"}));
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_two", "/step_three"}));
        QVERIFY(!stepTwo().isLoading());
    }

    void searchListsTheGroupsThatHaveNumbers()
    {
        HostRecorder host(context().channels());
        search("68");
        QVERIFY(!stepTwo().isLoading());
        const QJsonObject body = SandboxFixture::bodyOf(sandbox->requestsTo("search/special-account").first());
        QCOMPARE(body, QJsonObject({{"range", "3-6"}, {"suffix", "68"}, {"isPhone", false}}));
        // groups 3 to 6 of the range, each with numbers ending in 68 (group 3 holds four-digit ones)
        QCOMPARE(buttonNames(), QStringList({"0:TK 3 - 4 ký tự:3", "1:TK 4 ký tự:4", "2:TK 5 ký tự:5", "3:TK 6 ký tự:6"}));
        QCOMPARE(stepTwo().selectedEKycStepTwoSelectButtonIndex(), 0);
        QCOMPARE(stepTwo().getCurrentSelectedAccountLength(), 3);
        for (const QString &number : shownNumbers()) QCOMPARE(number.size(), 4);   // group 3 holds four-digit numbers
        // The loop above passes on an empty list, so this check is what proves that numbers were
        // shown.
        QVERIFY(!shownNumbers().isEmpty());
        stepTwo().setSelectedEKycStepTwoSelectButtonIndex(1);
        const int second = stepTwo().getCurrentSelectedAccountLength();
        // From the second button on, the value equals the length of the numbers in the group,
        // unlike group 3. The loop below can therefore compare against the value itself.
        QVERIFY(second > 3);
        for (const QString &number : shownNumbers()) QCOMPARE(number.size(), second);
        QCOMPARE(host.events(), QStringList({
            "REGISTER_ESODEP_NUMBER_INPUT {\"dataArray\": [{\"account_type\": \"lucky_account\"},{\"account_length\": \"3-6\"}]}",
            "REGISTER_ESODEP_NUMBER_INPUT_INS_ADJ {\"dataArray\": [{\"account_type\": \"esodep\"},{\"account_length\": \"3-6\"}]}"}));
        // A search only fills the list. No route was pushed in this test, so the history has to
        // stay empty.
        QCOMPARE(navigation().routingHistory(), QStringList());
    }

    void onlyNonEmptyGroupsGetButtons()
    {
        // vip7 and vip9 only
        QJsonObject data{{"vip7", QJsonArray{QJsonObject{{"account", "1234567"}, {"onlineFeeAmount", "0"}, {"offlineFeeAmount", "0"}}}},
                         {"vip8", QJsonArray{}},
                         {"vip9", QJsonArray{QJsonObject{{"account", "123456789"}, {"onlineFeeAmount", "2000000"}, {"offlineFeeAmount", "4000000"}}}}};
        // Puts the groups above in place of the data in the sandbox's search reply, so the
        // expected buttons do not depend on the numbers the sandbox would offer.
        sandbox->addFault(QJsonObject{{"path", "user-api/lead-auth/private/api/search/special-account"},
                                      {"patch", QJsonObject{{"data", data}}}});
        search("1234567");
        // The empty vip8 gets no button and the ids stay consecutive: vip9 has id 1, the position
        // in the button list, and value 9, the length.
        QCOMPARE(buttonNames(), QStringList({"0:TK 7 ký tự:7", "1:TK 9 ký tự:9"}));
        QCOMPARE(shownNumbers(), QStringList({"1234567"}));
        stepTwo().setSelectedEKycStepTwoSelectButtonIndex(1);
        QCOMPARE(shownNumbers(), QStringList({"123456789"}));
        // The account list keeps the numbers of both groups: its first entry is still the
        // seven-digit one while the second button is selected.
        const auto &first = stepTwo().accountList().first();
        // Compared as text, so the order of the fields and the spelling feeOrigional are part of
        // what is checked.
        QCOMPARE(QString::fromStdString(first.toJson().dump()),
                 QString("{\"index\":0,\"accountNumber\":\"1234567\",\"fee\":\"0\",\"feeOrigional\":\"0\",\"accountLength\":7}"));
    }

    void reservingANumber_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("paid");
        QTest::newRow("paid number") << "68" << "yes";
        // Thirteen digits move the search to the 13-15 range, where the first number found is
        // expected to cost nothing.
        QTest::newRow("free number") << "6868686868686" << "no";
    }
    void reservingANumber()
    {
        QFETCH(QString, tail);
        QFETCH(QString, paid);
        HostRecorder host(context().channels());
        navigation().pushNamed("/step_two");
        search(tail);
        QVERIFY(!stepTwo().accountList().isEmpty());
        // Taken as a copy because a successful reservation empties the account list, and the
        // number is still compared after that.
        const EKycAccountListModel chosen = stepTwo().accountList().first();
        QStringList selectingSeen;
        // The number being reserved is set only while the request runs and is empty again
        // afterwards, so it is collected at each change signal.
        auto connection = connect(&stepTwo(), &EKycStepTwoNotifier::changed,
                                  [&] { selectingSeen << stepTwo().selectingAccountNumber(); });
        finish(stepTwo().selectSpecialAccount(chosen));
        // The lambda refers to a local list, while the notifier lives on until cleanup(). Without
        // this a later signal would write to a list that is gone.
        disconnect(connection);
        QVERIFY(selectingSeen.contains(chosen.accountNumber));
        QCOMPARE(stepTwo().selectingAccountNumber(), QString());
        const QJsonObject body = SandboxFixture::bodyOf(sandbox->requestsTo("select/special-account").first());
        QCOMPARE(body, QJsonObject({{"accountNumber", chosen.accountNumber}, {"isPhone", false}}));
        // Only the last event is compared, since the search before it has already sent two of its
        // own.
        QCOMPARE(host.events().last(), "REGISTER_ESODEP_CHOOSE_ACCOUNT {\"dataArray\": [{\"luckyaccount_paid\": \"" + paid + "\"}]}");
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_two", "/step_three"}));
        // the choice is cleared for a later visit
        QVERIFY(stepTwo().isPhoneOption());
        QVERIFY(stepTwo().accountList().isEmpty());
        QVERIFY(stepTwo().selectButtons().isEmpty());
    }

    void decliningPostsNoBody()
    {
        HostRecorder host(context().channels());
        navigation().pushNamed("/step_two");
        finish(stepTwo().uselectedSpecialAccount());
        const QJsonArray sent = sandbox->requestsTo("un-selected/special-account");
        QCOMPARE(sent.size(), 1);
        // Declining names no account, so the request goes out with an empty body.
        QCOMPARE(sent.first().toObject().value("bodySize").toInt(), 0);
        QVERIFY(!stepTwo().isLoadingUnselectedAccount());
        QCOMPARE(host.events(), QStringList({
            "REGISTER_ESODEP_NUMBER_INPUT {\"dataArray\": [{\"account_type\": \"normal_account\"},{\"account_length\": \"\"}]}",
            "REGISTER_ESODEP_NUMBER_INPUT_INS_ADJ {\"dataArray\": [{\"account_type\": \"normal_account\"},{\"account_length\": \"\"}]}"}));
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_two", "/step_three"}));
    }

    // Every failure leaves a usable screen and tells the customer once: the screen's own toasts, or
    // the general text where the client shows nothing (refused connection, unreadable reply).
    void failuresLeaveAUsableScreen_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QJsonObject>("fault");   // empty: nothing listens on the service address
        QTest::addColumn<QStringList>("toasts");
        const QString search = "user-api/lead-auth/private/api/search/special-account";
        const QString select = "user-api/lead-auth/private/api/select/special-account";
        const QString unselect = "user-api/lead-auth/private/api/un-selected/special-account";
        const QString general = "Đã có lỗi xảy ra vui lòng thử lại sau";
        const QString post500 = "Đã có lỗi xảy ra, vui lòng thử lại";
        const QJsonObject fail{{"status", "FAIL"}, {"message", "Số đã được chọn"}};
        QTest::newRow("search 500") << "search" << QJsonObject{{"path", search}, {"status", 500}} << QStringList{post500};
        QTest::newRow("search FAIL") << "search" << QJsonObject{{"path", search}, {"patch", fail}} << QStringList{"Số đã được chọn"};
        QTest::newRow("search not JSON") << "search" << QJsonObject{{"path", search}, {"body", "<html>"}} << QStringList{general};
        // This reply is still valid JSON, but its path is null. It is expected to count as
        // unreadable and to give the general text, not the one for a 500.
        QTest::newRow("search missing path") << "search" << QJsonObject{{"path", search}, {"patch", QJsonObject{{"path", QJsonValue::Null}}}}
                                             << QStringList{general};
        QTest::newRow("search refused") << "search" << QJsonObject() << QStringList{general};
        QTest::newRow("select 500") << "select" << QJsonObject{{"path", select}, {"status", 500}} << QStringList{post500};
        QTest::newRow("select FAIL") << "select" << QJsonObject{{"path", select}, {"patch", fail}} << QStringList{"Số đã được chọn"};
        QTest::newRow("select refused") << "select" << QJsonObject() << QStringList{general};
        QTest::newRow("unselect 500") << "unselect" << QJsonObject{{"path", unselect}, {"status", 500}} << QStringList{post500};
        QTest::newRow("unselect not JSON") << "unselect" << QJsonObject{{"path", unselect}, {"body", "x"}} << QStringList{general};
        QTest::newRow("unselect refused") << "unselect" << QJsonObject() << QStringList{general};
    }
    void failuresLeaveAUsableScreen()
    {
        QFETCH(QString, operation);
        QFETCH(QJsonObject, fault);
        QFETCH(QStringList, toasts);
        RecordingNavigator &navigator = module->navigator;
        navigation().pushNamed("/step_two");
        // The select rows need numbers to choose from, so their search has to succeed before the
        // failure is put in place.
        if (operation == "select") search("68");
        // Stays in scope to the end of the test, so the operation under test runs while the
        // failure is in force.
        InjectedFailure failure(*sandbox, context(), fault);
        if (operation == "search") search("68");
        if (operation == "select") finish(stepTwo().selectSpecialAccount(stepTwo().accountList().first()));
        if (operation == "unselect") finish(stepTwo().uselectedSpecialAccount());
        QVERIFY(!stepTwo().isLoading());
        QCOMPARE(stepTwo().selectingAccountNumber(), QString());
        QVERIFY(!stepTwo().isLoadingUnselectedAccount());
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_two"}));
        // The whole list is compared, so a second toast for the same failure breaks the test just
        // as a missing one does.
        QCOMPARE(navigator.toastsShown(), toasts);
        if (operation == "search") {
            QVERIFY(stepTwo().accountList().isEmpty());
            QVERIFY(stepTwo().selectButtons().isEmpty());
        }
        if (operation == "select") QVERIFY(!stepTwo().accountList().isEmpty());   // the numbers stay to choose again
    }
};

QTEST_MAIN(TestStepTwoNotifier)
#include "test_step_two_notifier.moc"
