/*
 * Checks the parts of step two that need no service: fee texts, the length range a tail belongs
 * to, button labels, the route taken after a choice, the fee sheet and the way back to step one.
 * Most are tables, where a _data function supplies rows and the function of the same name runs
 * once per row on a fresh module. No sandbox is started, so the tests call the notifiers directly
 * and read the result from their state, the navigator or the console.
 */
#include <QtTest>

#include "console_capture.h"
#include "step_two/ekyc_step_two_notifier.h"
#include "step_two/fee_detail_modal_notifier.h"
#include "flow_test_support.h"
#include "step_two/step_two_models.h"

using namespace ekyc;
using namespace ekyc::test;

// Step two's rules without a service: the fee texts, the groups, the resume table, the sheet.
class TestStepTwoRules : public FlowTest {
    Q_OBJECT
private slots:
    void init() { newModule(); }
    void cleanup() { module.reset(); }

    void feeFormatting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << "0" << "0 VND";
        QTest::newRow("thousands") << "1500000" << "1 500 000 VND";
        QTest::newRow("hundreds") << "999" << "999 VND";
        // The fee is shown in whole units, so 1234.56 becomes 1235 and is then grouped in threes
        // with spaces.
        QTest::newRow("decimals rounded") << "1234.56" << "1 235 VND";
        // A tie goes to the even neighbour: 2.5 gives 2, where rounding half up would give 3.
        QTest::newRow("half to even") << "2.5" << "2 VND";
        QTest::newRow("big") << "50000000" << "50 000 000 VND";
        QTest::newRow("negative") << "-1000" << "-1 000 VND";
        // Text that does not parse as a number comes back as it is, without the currency. The
        // empty text in the next row follows the same rule.
        QTest::newRow("not a number") << "abc" << "abc";
        QTest::newRow("empty") << "" << "";
    }
    void feeFormatting()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(formatFee(text), shown);
    }

    void tailLengthPicksTheRange_data()
    {
        QTest::addColumn<QString>("tail");
        // The index into the four length ranges: 0 for 3-6, 1 for 7-9, 2 for 10-12 and 3 for
        // 13-15.
        QTest::addColumn<int>("range");
        QTest::newRow("2 digits") << "68" << 0;
        QTest::newRow("4 digits") << "6868" << 0;
        QTest::newRow("6 digits") << "686868" << 0;
        QTest::newRow("7 digits") << "6868686" << 1;
        QTest::newRow("8 digits") << "68686868" << 1;
        QTest::newRow("10 digits") << "6868686868" << 2;
        QTest::newRow("13 digits") << "6868686868686" << 3;
        QTest::newRow("15 digits") << "686868686868686" << 3;
        // One digit more than the longest range covers, so the choice falls back to the first
        // range.
        QTest::newRow("16 digits") << "6868686868686868" << 0;
    }
    void tailLengthPicksTheRange()
    {
        QFETCH(QString, tail);
        QFETCH(int, range);
        // Starts away from the first range, so the rows that expect 0 show that the tail moved the
        // choice back and did not merely leave a default.
        stepTwo().setSelectedTailNumberType(2);
        stepTwo().onTailNumberChanged(tail);
        QCOMPARE(stepTwo().tailNumber(), tail);
        QCOMPARE(stepTwo().selectedTailNumberType(), range);
    }

    void lengthRangesAndLabels()
    {
        stepTwo().initTailNumberTypeDropDownButtonList();
        QStringList names, tags;
        for (const auto &type : stepTwo().tailNumberTypes()) {
            names << type.name;
            tags << type.tag;
        }
        QCOMPARE(names, QStringList({"3 đến 6 số", "7 đến 9 số", "10 đến 12 số", "13 đến 15 số"}));
        QCOMPARE(tags, QStringList({"3-6", "7-9", "10-12", "13-15"}));
        // Group 3 is the one label that names two lengths, because its button also stands for
        // four-character numbers. The other lengths name just themselves.
        QCOMPARE(EKycStepTwoSelectButtonModel::labelOf(3), QString("TK 3 - 4 ký tự"));
        QCOMPARE(EKycStepTwoSelectButtonModel::labelOf(4), QString("TK 4 ký tự"));
        QCOMPARE(EKycStepTwoSelectButtonModel::labelOf(15), QString("TK 15 ký tự"));
    }

    void resumeAfterAChoice_data()
    {
        QTest::addColumn<QString>("lastStep");
        // An empty route means that no screen follows this step.
        QTest::addColumn<QString>("route");
        QTest::newRow("empty") << "" << "/step_three";
        QTest::newRow("blanks") << "   " << "/step_three";
        QTest::newRow("1") << "1" << "/step_three";
        QTest::newRow("2") << "2" << "/step_three";
        QTest::newRow("2-5") << "2-5" << "/step_three";
        QTest::newRow("3-1") << "3-1" << "/step_three";
        QTest::newRow("3-3") << "3-3" << "/step_four_point_one";
        QTest::newRow("4-2") << "4-2" << "/step_four_point_two";
        // A step is matched as a whole: 3-1 and 3-3 have routes, while a bare 3 or an unlisted
        // part such as 3-4 has none.
        QTest::newRow("3") << "3" << "";
        QTest::newRow("3-4") << "3-4" << "";
        QTest::newRow("4") << "4" << "";
        QTest::newRow("4-3") << "4-3" << "";
        QTest::newRow("5") << "5" << "";
        // Blanks alone count as no step, but they are not trimmed from a real one, so " 3-3" does
        // not match "3-3".
        QTest::newRow("leading blank") << " 3-3" << "";
    }
    void resumeAfterAChoice()
    {
        QFETCH(QString, lastStep);
        QFETCH(QString, route);
        // Has to exist before navigateStep() runs, because the line it looks for is written during
        // that call.
        ConsoleCapture console;
        navigation().pushNamed("/step_two");
        stepTwo().setLastStep(lastStep);
        // Moves the notifier off its defaults, so that the checks after navigateStep() can tell a
        // cleared choice from one that was never made.
        stepTwo().setSpecialNumberType(EKycStepTwoNotifier::tailOption);
        stepTwo().onTailNumberChanged("6868");
        stepTwo().navigateStep();
        QVERIFY(console.containsLine("Last step: " + lastStep));
        // the choice is cleared, the recorded step kept
        QVERIFY(stepTwo().isPhoneOption());
        QCOMPARE(stepTwo().tailNumber(), QString());
        QCOMPARE(stepTwo().lastStep(), lastStep);
        // Without a route the history keeps just step two. Otherwise the new screen is added on
        // top of it.
        const QStringList expected = route.isEmpty() ? QStringList({"/step_two"}) : QStringList({"/step_two", route});
        QCOMPARE(navigation().routingHistory(), expected);
        // a step with no screen leaves the customer on step two, told so rather than left waiting
        QCOMPARE(module->navigator.toastsShown(),
                 route.isEmpty() ? QStringList{EKycStepTwoNotifier::genericError} : QStringList());
    }

    void selectedGroupLength()
    {
        // With no buttons there is no selected group to read, and the length is 0 instead of a
        // failed lookup.
        QCOMPARE(stepTwo().getCurrentSelectedAccountLength(), 0);   // no buttons
    }

    void feeSheetRows()
    {
        auto &sheet = module->holder<FeeDetailModalNotifier>();
        sheet.initLstFeeDetailModel();
        sheet.initLstFeeDetailModel();   // each call replaces the list
        const auto &rows = sheet.lstFeeDetailModel();
        QCOMPARE(rows.size(), 4);
        // The row's own index counts from 1, so the row at position 0 has index 1 and the last of
        // the four has index 4.
        QCOMPARE(rows.at(0).index, 1);
        QCOMPARE(rows.at(0).packageNameDescription, QString("7-9 ký tự"));
        QCOMPARE(rows.at(0).example, QString("Miễn phí số ngày sinh\n12121996\n2828282\n666555666"));
        QCOMPARE(rows.at(1).packageNameDescription, QString("10- 12 ký tự"));
        QCOMPARE(rows.at(2).fee, QString("0-120 triệu"));
        QCOMPARE(rows.at(3).index, 4);
        QCOMPARE(rows.at(3).fee, QString("50-300 tr"));
        QCOMPARE(rows.at(3).example, QString("668, 7779, 88688"));
        // Fields without a value, here packageName and feeOrigional, are still written as empty
        // strings.
        QCOMPARE(QString::fromStdString(rows.at(3).toJson().dump()),
                 QString::fromUtf8("{\"index\":4,\"packageName\":\"\",\"packageNameDescription\":\"3- 6 ký tự\",\"fee\":\"50-300 tr\",\"feeOrigional\":\"\",\"example\":\"668, 7779, 88688\"}"));
    }

    void feeSheetStaysOutOfTheHistory()
    {
        RecordingNavigator &navigator = module->navigator;
        navigation().pushNamed("/step_two");
        stepTwo().openFeeSheet();
        // The sheet is the navigator's top entry while open, yet the routing history does not list
        // it. Closing it must therefore bring back step two without touching the history.
        QCOMPARE(navigator.top().component.fileName(), QString("FeeDetailModal.qml"));
        navigator.pop();   // "Đóng"
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_two"}));
        QCOMPARE(*navigator.top().name, QString("/step_two"));
    }

    void backToStepOne_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("step one in the history") << QStringList({"/step_one", "/step_two"}) << QStringList({"/step_one"});
        // With no step one to return to, step two is replaced by it. The history ends as just
        // /step_one, not as step two followed by step one.
        QTest::newRow("resumed without it") << QStringList({"/step_two"}) << QStringList({"/step_one"});
    }
    void backToStepOne()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        RecordingNavigator &navigator = module->navigator;
        for (const auto &name : before) navigation().pushNamed(name);
        stepTwo().backToStepOne();
        QCOMPARE(navigation().routingHistory(), after);
        // The history and the navigator's stack are kept apart, so the screen actually on top is
        // checked as well.
        QCOMPARE(*navigator.top().name, QString("/step_one"));
    }
};

QTEST_MAIN(TestStepTwoRules)
#include "test_step_two_rules.moc"
