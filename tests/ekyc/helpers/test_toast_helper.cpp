#include <QtTest>

#include "helpers/clock.h"
#include "recording_navigator.h"
#include "helpers/toast_helper.h"

using namespace ekyc;
using ekyc::test::RecordingNavigator;

class TestToastHelper : public QObject {
    Q_OBJECT
    ManualClock clock;
private slots:
    void init()
    {
        Clock::install(&clock);
        ToastHelper::resetForTest();
    }
    void cleanup() { Clock::install(nullptr); }

    void showOpensASheetThatClosesItself()
    {
        RecordingNavigator navigator;
        ToastHelper::show("Đã gửi lại mã OTP");
        QVERIFY(ToastHelper::isShowing());
        QCOMPARE(navigator.top().component.fileName(), QString("ToastSheet.qml"));
        QCOMPARE(navigator.top().properties.value("message").toString(), QString("Đã gửi lại mã OTP"));
        QCOMPARE(navigator.top().properties.value("error").toBool(), false);
        clock.advance(2999);
        QCOMPARE(navigator.overlayCount(), 1);
        clock.advance(1);
        QCOMPARE(navigator.overlayCount(), 0);
        QVERIFY(!ToastHelper::isShowing());
    }

    void secondToastIsPoppedByTheFirstsClose()
    {
        RecordingNavigator navigator;
        ToastHelper::show("first");
        clock.advance(1000);
        ToastHelper::show("second");
        clock.advance(2000);   // the first toast's delay ends: it pops the top entry, the second toast
        QVERIFY(!ToastHelper::isShowing());
        QCOMPARE(navigator.overlayCount(), 1);
        QCOMPARE(navigator.top().properties.value("message").toString(), QString("first"));
        clock.advance(5000);   // the second's own close finds the flag down and pops nothing
        QCOMPARE(navigator.overlayCount(), 1);
        QCOMPARE(navigator.depth(), 2);
    }

    void customerDismissalBeforeTheDelayLeavesTheScreenAlone()
    {
        RecordingNavigator navigator;
        Route screen;
        screen.name = QString("/step_one");
        navigator.push(screen);
        ToastHelper::show("message");
        navigator.pop();   // tapped outside the toast
        QVERIFY(!ToastHelper::isShowing());
        clock.advance(3000);
        QCOMPARE(navigator.topName(), std::optional<QString>("/step_one"));
    }

    void errorVariants()
    {
        RecordingNavigator navigator;
        ToastHelper::showError("Lỗi hệ thống");
        QCOMPARE(navigator.top().properties.value("error").toBool(), true);
        clock.advance(1199);
        QVERIFY(ToastHelper::isShowing());
        clock.advance(1);
        QVERIFY(!ToastHelper::isShowing());

        int callbacks = 0;
        ToastHelper::showErrorWithCallback([&] { ++callbacks; });
        QCOMPARE(navigator.top().properties.value("message").toString(),
                 QString("Quý khách thực hiện quá số lần cho phép, vui lòng thực hiện lại."));
        QCOMPARE(navigator.top().properties.value("error").toBool(), true);
        clock.advance(2000);
        QCOMPARE(callbacks, 1);
        QCOMPARE(navigator.overlayCount(), 0);

        ToastHelper::showErrorWithCallback([&] { ++callbacks; });
        navigator.pop();   // dismissed early: the callback runs all the same, once
        clock.advance(5000);
        QCOMPARE(callbacks, 2);
    }
};

QTEST_GUILESS_MAIN(TestToastHelper)
#include "test_toast_helper.moc"
