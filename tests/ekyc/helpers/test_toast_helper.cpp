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

    // A second toast replaces the first; each closes on its own time and only itself.
    void aNewToastReplacesTheOneShowing()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        ManualClock &clock = module.clock;
        ToastHelper &toasts = module->toasts();
        toasts.show("first");
        clock.advance(1000);
        toasts.show("second");
        QCOMPARE(navigator.overlayCount(), 1);
        QCOMPARE(navigator.top().properties.value("message").toString(), QString("second"));
        clock.advance(2000);   // the first one's delay ends: nothing of the second is touched
        QVERIFY(toasts.isShowing());
        QCOMPARE(navigator.top().properties.value("message").toString(), QString("second"));
        clock.advance(1000);   // the second one's own delay
        QVERIFY(!toasts.isShowing());
        QCOMPARE(navigator.overlayCount(), 0);
        QCOMPARE(navigator.depth(), 1);   // the first page is still there
        QCOMPARE(navigator.toastsShown(), QStringList({"first", "second"}));
    }

    // Something opened over a toast stays; the toast under it closes on its time all the same.
    void aToastUnderADialogClosesItselfOnly()
    {
        TestContext module;
        RecordingNavigator &navigator = module.navigator;
        ToastHelper &toasts = module->toasts();
        toasts.showError("Lỗi hệ thống");
        Route dialog;
        dialog.kind = Route::Kind::overlay;
        dialog.component = QUrl("qrc:/AlertDialog.qml");
        int dialogAnswers = 0;
        dialog.onPopped = [&](const QVariant &) { ++dialogAnswers; };
        navigator.push(dialog);
        module.clock.advance(1200);
        QVERIFY(!toasts.isShowing());
        QCOMPARE(navigator.overlayCount(), 1);
        QCOMPARE(navigator.top().component.fileName(), QString("AlertDialog.qml"));
        QCOMPARE(dialogAnswers, 0);
        // the next toast opens over the dialog and closes alone
        toasts.show("again");
        module.clock.advance(3000);
        QCOMPARE(navigator.top().component.fileName(), QString("AlertDialog.qml"));
    }

    // A limit toast replaced before its delay runs its callback then, once.
    void replacingACallbackToastRunsItsCallback()
    {
        TestContext module;
        ToastHelper &toasts = module->toasts();
        int callbacks = 0;
        toasts.showErrorWithCallback([&] { ++callbacks; });
        toasts.show("next");
        QCOMPARE(callbacks, 1);
        QCOMPARE(module.navigator.top().properties.value("message").toString(), QString("next"));
        module.clock.advance(5000);
        QCOMPARE(callbacks, 1);
        QCOMPARE(module.navigator.overlayCount(), 0);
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
