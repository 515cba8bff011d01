#include <QtTest>

#include "helpers/toast_helper.h"
#include "test_context.h"

using namespace ekyc;
using ekyc::test::RecordingNavigator;
using ekyc::test::TestContext;

// The module's toasts over a recording navigator, on a manual clock.
class TestToastHelper : public QObject {
    Q_OBJECT
private slots:
    void showOpensASheetThatClosesItself()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        ManualClock &clock = module.clock;
        ToastHelper &toasts = module->toasts();
        toasts.show("Đã gửi lại mã OTP");
        QVERIFY(toasts.isShowing());
        QCOMPARE(navigator.top().component.fileName(), QString("ToastSheet.qml"));
        QCOMPARE(navigator.top().properties.value("message").toString(), QString("Đã gửi lại mã OTP"));
        QCOMPARE(navigator.top().properties.value("error").toBool(), false);
        clock.advance(2999);
        QCOMPARE(navigator.overlayCount(), 1);
        clock.advance(1);
        QCOMPARE(navigator.overlayCount(), 0);
        QVERIFY(!toasts.isShowing());
    }

    // Two failures in a row (a time-out toast, then the screen's own): each toast closes on its
    // own delay once it is on top, so none is left on screen.
    void stackedToastsEachCloseThemselves()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        ManualClock &clock = module.clock;
        ToastHelper &toasts = module->toasts();
        toasts.show("first");
        clock.advance(1000);
        toasts.show("second");
        QCOMPARE(navigator.overlayCount(), 2);
        clock.advance(2000);   // the first's delay ends under the second: nothing closes
        QCOMPARE(navigator.overlayCount(), 2);
        QCOMPARE(navigator.top().properties.value("message").toString(), QString("second"));
        clock.advance(999);
        QCOMPARE(navigator.overlayCount(), 2);
        clock.advance(1 + 250);   // the second's own delay; then the first, on top again, goes too
        QCOMPARE(navigator.overlayCount(), 0);
        QVERIFY(!toasts.isShowing());
    }

    // A dialog opened over a toast is never closed by the toast's delay; the toast closes once
    // the dialog is answered.
    void aDialogOverTheToastStays()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        ManualClock &clock = module.clock;
        ToastHelper &toasts = module->toasts();
        toasts.show("message");
        Route dialog;
        dialog.kind = Route::Kind::overlay;
        dialog.component = QUrl("qrc:/AlertDialog.qml");
        navigator.push(dialog);
        clock.advance(5000);
        QCOMPARE(navigator.overlayCount(), 2);
        QCOMPARE(navigator.top().component.fileName(), QString("AlertDialog.qml"));
        navigator.pop();   // the dialog answered
        clock.advance(250);
        QCOMPARE(navigator.overlayCount(), 0);
        QVERIFY(!toasts.isShowing());
    }

    void customerDismissalBeforeTheDelayLeavesTheScreenAlone()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        ManualClock &clock = module.clock;
        ToastHelper &toasts = module->toasts();
        Route screen;
        screen.name = QString("/step_one");
        navigator.push(screen);
        toasts.show("message");
        navigator.pop();   // tapped outside the toast
        QVERIFY(!toasts.isShowing());
        clock.advance(3000);
        QCOMPARE(navigator.topName(), std::optional<QString>("/step_one"));
    }

    void errorVariants()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        ManualClock &clock = module.clock;
        ToastHelper &toasts = module->toasts();
        toasts.showError("Lỗi hệ thống");
        QCOMPARE(navigator.top().properties.value("error").toBool(), true);
        clock.advance(1199);
        QVERIFY(toasts.isShowing());
        clock.advance(1);
        QVERIFY(!toasts.isShowing());

        int callbacks = 0;
        toasts.showErrorWithCallback([&] { ++callbacks; });
        QCOMPARE(navigator.top().properties.value("message").toString(),
                 QString("Quý khách thực hiện quá số lần cho phép, vui lòng thực hiện lại."));
        QCOMPARE(navigator.top().properties.value("error").toBool(), true);
        clock.advance(2000);
        QCOMPARE(callbacks, 1);
        QCOMPARE(navigator.overlayCount(), 0);

        toasts.showErrorWithCallback([&] { ++callbacks; });
        navigator.pop();   // dismissed early: the callback runs all the same, once
        clock.advance(5000);
        QCOMPARE(callbacks, 2);
    }
};

QTEST_GUILESS_MAIN(TestToastHelper)
#include "test_toast_helper.moc"
