// The real Main.qml and the real QuickNavigator, driven through sequences of every navigation
// operation. After each step the StackView must hold exactly the navigator's pages (same screen,
// same route name and arguments, the same items where a page stayed), the overlay layer exactly
// its overlays (shown only over the top page), and both must be what the step should leave, with
// the routing history beside them.
#include <QJSValue>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/ekyc_module.h"
#include "helpers/global_loader.h"
#include "helpers/toast_helper.h"
#include "helpers/wait_for.h"
#include "navigation/navigator_helper.h"
#include "navigation/quick_navigator.h"
#include "navigation/route_table.h"
#include "platform/camera_service.h"
#include "platform/view_closer.h"
#include "visual_tree.h"

using namespace ekyc;

namespace {

using test::findItem;

// Uses the context the item was created in, whose base URL is that of its QML document. A null
// item, or one without a context, gives an empty name, which then fails the comparison instead of
// crashing.
QString fileOf(QObject *item)
{
    const QQmlContext *context = item ? qmlContext(item) : nullptr;
    return context ? context->baseUrl().fileName() : QString();
}

// A page's `routeArguments` as C++ sees them (QML keeps a map as a script value).
QVariant argumentsOf(QQuickItem *page)
{
    // Only a script value is unwrapped. An unset property stays an invalid QVariant, which
    // aPageReadsItsRouteArguments() relies on.
    const QVariant value = page->property("routeArguments");
    return value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

// An overlay outside the three known ones keeps its file name, so it shows up readably in a failed
// comparison instead of passing for another.
QString overlayLabel(const QString &file)
{
    if (file == QLatin1String("AlertDialog.qml")) return QStringLiteral("+alert");
    if (file == QLatin1String("FeeDetailModal.qml")) return QStringLiteral("+sheet");
    if (file == QLatin1String("ToastSheet.qml")) return QStringLiteral("+toast");
    return QStringLiteral("+") + file;
}

} // namespace

// One module and one window serve all the rows, so pages and history outlive a row and each
// sequence has to clear them itself.
class TestNavigatorAgreement : public QObject {
    Q_OBJECT
    std::unique_ptr<EkycModule> module;
    // The page items after the previous step, bottom first. QPointer turns null when a page is
    // destroyed, so a new page that happens to get the old address is not mistaken for the old
    // one.
    QList<QPointer<QQuickItem>> pagesBefore;

    ModuleContext &context() { return module->context(); }
    QQuickItem *stack() { return findItem(module->window()->contentItem(), "routeStack"); }

    // Runs the operation part of a table line, split at spaces: "pushRemoveUntil /nowhere
    // /step_one" opens the first name and removes down to the second. QFAIL on an unknown word
    // leaves only this function, not the calling test.
    void perform(const QString &step)
    {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &op = words.at(0);
        NavigatorHelper &navigation = context().navigation();
        // A toast is shown for 60000 ms and "wait" moves the manual clock by the same 60000, so a
        // toast expires at a "wait" and not by real time passing. The cast there is valid only
        // because initTestCase() installs a ManualClock.
        if (op == "push") navigation.pushNamed(words.at(1));
        else if (op == "pushArgs") navigation.pushNamed(words.at(1), QVariantMap{{"lastStep", "3-1"}});
        else if (op == "replace") navigation.pushReplacementNamed(words.at(1));
        else if (op == "replaceArgs") navigation.pushReplacementNamed(words.at(1), QVariantMap{{"lastStep", "4-2"}});
        else if (op == "pop") navigation.pop();
        else if (op == "popUntil") navigation.popUntil(words.at(1));
        else if (op == "goBack") navigation.goBackTo(words.at(1));
        else if (op == "pushRemoveUntil") navigation.pushNamedAndRemoveUntil(words.at(1), words.at(2));
        else if (op == "alert") navigation.showAlert("Thông báo", {"Một đoạn."}, {"Hủy", "Đồng ý"});
        else if (op == "sheet") navigation.pushOverlay(RouteTable::screenUrl("FeeDetailModal.qml"), {});
        else if (op == "toast") context().toasts().show("Đã gửi lại mã OTP", false, 60000);
        else if (op == "dismiss") context().quickNavigator()->dismissTop();
        else if (op == "wait") static_cast<ManualClock &>(context().clock()).advance(60000);   // a toast's time
        else QFAIL(qPrintable("unknown step " + step));
    }

    // What the navigator holds, as the table writes it: pages by the name they were opened with,
    // overlays as "+alert", "+sheet", "+toast".
    QString navigatorState()
    {
        // Written bottom to top, as in "/step_one +alert". Pages use requestedName because a
        // generated page may have no name of its own.
        QStringList parts;
        for (const Route &entry : context().navigator().entries())
            parts << (entry.kind == Route::Kind::page ? entry.requestedName : overlayLabel(entry.component.fileName()));
        return parts.join(QLatin1Char(' '));
    }

    // The StackView and the overlay layer against the navigator's entries.
    void compareScreenWithNavigator()
    {
        const auto &entries = context().navigator().entries();
        // Splits the entries by kind and keeps their order within each list. The pointers refer to
        // the navigator's own entries, so nothing in this function may navigate while they are in
        // use.
        QList<const Route *> pages, overlays;
        for (const Route &entry : entries) (entry.kind == Route::Kind::page ? pages : overlays) << &entry;

        QQuickItem *view = stack();
        QCOMPARE(view->property("depth").toInt(), int(pages.size()));
        QCOMPARE(context().quickNavigator()->pageDepth(), int(pages.size()));
        QList<QPointer<QQuickItem>> pagesNow;
        for (int i = 0; i < pages.size(); ++i) {
            QQuickItem *page = nullptr;
            // Index 0 is the bottom of a StackView, matching the order of pages. If the call
            // cannot be made, page stays null and the next check reports the index.
            QMetaObject::invokeMethod(view, "get", Q_RETURN_ARG(QQuickItem *, page), Q_ARG(int, i));
            QVERIFY2(page, qPrintable(QString("no page %1 on the stack").arg(i)));
            pagesNow << page;
            QCOMPARE(fileOf(page), pages.at(i)->component.fileName());
            // A route without a name must reach its page as an empty string.
            QCOMPARE(page->property("routeName").toString(), pages.at(i)->name.value_or(QString()));
            QCOMPARE(argumentsOf(page), pages.at(i)->arguments);
        }
        QCOMPARE(view->property("currentItem").value<QQuickItem *>(), pagesNow.isEmpty() ? nullptr : pagesNow.last().data());
        // pages under the top that stayed are the same items: a move of the top rebuilds nothing under it
        for (int i = 0; i + 1 < std::min(pagesBefore.size(), pagesNow.size()); ++i)
            QVERIFY2(pagesBefore.at(i) == pagesNow.at(i), qPrintable(QString("page %1 was rebuilt").arg(i)));
        // Kept for the next step. The loop above stops one short of the shorter list, because that
        // position may hold the page just replaced: going from three pages to two compares index 0
        // alone.
        pagesBefore = pagesNow;

        // Overlays are told from the window's other children by having a pageDepth property. Their
        // order among the children must be the order they were opened in, since they are matched
        // with the entries by index below.
        QList<QQuickItem *> layer;
        for (QQuickItem *child : module->window()->contentItem()->childItems())
            if (child->property("pageDepth").isValid()) layer << child;
        QCOMPARE(layer.size(), int(overlays.size()));
        QCOMPARE(context().quickNavigator()->overlays()->rowCount(), int(overlays.size()));
        // an overlay is shown while no page was opened over it
        QList<bool> shown;
        // Walks from the top down and prepends, so shown ends up bottom first like overlays. For
        // "/step_one /step_two +sheet /nowhere +toast" the toast gives true, /nowhere sets the
        // flag and the sheet gives false: {false, true}.
        bool pageAbove = false;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->kind == Route::Kind::page) pageAbove = true;
            else shown.prepend(!pageAbove);
        }
        for (int i = 0; i < overlays.size(); ++i) {
            QCOMPARE(layer.at(i)->isVisible(), shown.at(i));
            // The layer's child is only a holder; the screen it shows is in its item property.
            QCOMPARE(fileOf(layer.at(i)->property("item").value<QObject *>()), overlays.at(i)->component.fileName());
        }
    }

private slots:
    void initTestCase()
    {
        EkycModule::Options options;
        // perform() casts the context's clock to this type, so another clock here would make
        // "wait" undefined behaviour.
        options.context.clock = std::make_unique<ManualClock>();   // toasts stay until closed
        options.context.cameraService = std::make_shared<NoCameraService>();
        options.context.viewCloser = std::make_unique<RecordingViewCloser>();
        options.visible = true;
        // Starting is a coroutine; it is run to its end here so that the window exists before the
        // first row looks for the stack.
        module = ekyc::waitFor(EkycModule::start(std::move(options)));
    }
    void cleanupTestCase() { module.reset(); }

    // Every line needs both separators, even when the history is empty, because the test reads the
    // third part without checking that it is there.
    void screenFollowsTheNavigator_data()
    {
        // each step: the operation | the entries it leaves | the routing history it leaves
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("push and pop") << QStringList{
            "replace /step_one | /step_one | /step_one",
            "push /step_two | /step_one /step_two | /step_one /step_two",
            "push /nowhere | /step_one /step_two /nowhere | /step_one /step_two /nowhere",
            "pop | /step_one /step_two | /step_one /step_two",
            "pop | /step_one | /step_one",
            "pop | /step_one | "};   // the last page stays; the history is shortened all the same
        // A replacement swaps the last name in the history as well as the top page. goBack to a
        // name that is still on the stack then returns to that page and opens nothing.
        QTest::newRow("a replacement takes the top page only") << QStringList{
            "replace /step_one | /step_one | /step_one",
            "push /otp_step_one | /step_one /otp_step_one | /step_one /otp_step_one",
            "replace /step_two | /step_one /step_two | /step_one /step_two",
            "goBack /step_one | /step_one | /step_one"};
        // The table text cannot tell one set of arguments from another: replaceArgs leaves the
        // same names as before while lastStep goes from "3-1" to "4-2". The difference is caught
        // by the routeArguments check in compareScreenWithNavigator().
        QTest::newRow("arguments reach the page") << QStringList{
            "replace /step_one | /step_one | /step_one",
            "pushArgs /step_two | /step_one /step_two | /step_one /step_two",
            "replaceArgs /step_two | /step_one /step_two | /step_one /step_two",
            "pushArgs /otp_step_one | /step_one /step_two /otp_step_one | /step_one /step_two /otp_step_one"};
        // The last step goes back to a name that is not on the stack: the top page is then
        // replaced by it, so /step_one stays and /step_two gives way to /nowhere.
        QTest::newRow("popUntil passes generated pages") << QStringList{
            "replace /step_one | /step_one | /step_one",
            "push /step_two | /step_one /step_two | /step_one /step_two",
            "push /otp_step_one | /step_one /step_two /otp_step_one | /step_one /step_two /otp_step_one",
            "push /otp_step_four | /step_one /step_two /otp_step_one /otp_step_four | /step_one /step_two /otp_step_one /otp_step_four",
            "popUntil /step_two | /step_one /step_two | /step_one /step_two",
            "goBack /nowhere | /step_one /nowhere | /step_one /nowhere"};
        // Two pages go and one comes: /step_one, the name to stop at, is itself kept.
        QTest::newRow("push and remove until") << QStringList{
            "replace /step_one | /step_one | /step_one",
            "push /otp_step_one | /step_one /otp_step_one | /step_one /otp_step_one",
            "push /step_two | /step_one /otp_step_one /step_two | /step_one /otp_step_one /step_two",
            "pushRemoveUntil /nowhere /step_one | /step_one /nowhere | /step_one /nowhere"};
        // Overlays never enter the history. A page opened over the sheet leaves the sheet among
        // the entries, and popping that page brings it back on top, where "dismiss" can close it.
        QTest::newRow("dialogs, sheets and toasts over pages") << QStringList{
            "replace /step_one | /step_one | /step_one",
            "alert | /step_one +alert | /step_one",
            "toast | /step_one +alert +toast | /step_one",
            "dismiss | /step_one +alert | /step_one",
            "dismiss | /step_one | /step_one",
            "push /step_two | /step_one /step_two | /step_one /step_two",
            "sheet | /step_one /step_two +sheet | /step_one /step_two",
            "push /nowhere | /step_one /step_two +sheet /nowhere | /step_one /step_two /nowhere",
            "toast | /step_one /step_two +sheet /nowhere +toast | /step_one /step_two /nowhere",
            "dismiss | /step_one /step_two +sheet /nowhere | /step_one /step_two /nowhere",
            "pop | /step_one /step_two +sheet | /step_one /step_two",
            "dismiss | /step_one /step_two | /step_one /step_two",
            "toast | /step_one /step_two +toast | /step_one /step_two",
            "dismiss | /step_one /step_two | /step_one /step_two",
            "replace /nowhere | /step_one /nowhere | /step_one /nowhere",
            "popUntil /step_one | /step_one | /step_one"};
        // a toast closes only itself, wherever it is: under a dialog, or when a new one replaces it
        QTest::newRow("toasts under dialogs") << QStringList{
            "replace /step_one | /step_one | /step_one",
            "toast | /step_one +toast | /step_one",
            "alert | /step_one +toast +alert | /step_one",
            "toast | /step_one +alert +toast | /step_one",
            "alert | /step_one +alert +toast +alert | /step_one",
            "wait | /step_one +alert +alert | /step_one",
            "dismiss | /step_one +alert | /step_one",
            "dismiss | /step_one | /step_one"};
    }

    void screenFollowsTheNavigator()
    {
        QFETCH(QStringList, steps);
        // every sequence starts on the splash, as the module does
        while (context().navigator().depth() > 1) context().navigator().pop();
        // Done on the navigator itself, once a single page is left. The history is emptied
        // separately by navigation().pop(), which shortens it even though the last page stays.
        context().navigator().pushReplacement(context().routes().resolve("/"));
        while (!context().navigation().routingHistory().isEmpty()) context().navigation().pop();
        // Without this the first step would be compared with the previous row's page items.
        pagesBefore.clear();

        for (const QString &line : steps) {
            const QStringList parts = line.split(QLatin1Char('|'));
            const QString step = parts.at(0).trimmed();
            perform(step);
            // Lets work the step has posted to the event loop run before the state is read.
            QCoreApplication::processEvents();
            const QString where = QStringLiteral("after \"%1\"").arg(step);
            // The entries are checked first, then the history, then the screen, so the message
            // tells which of them left the expected path first.
            QVERIFY2(navigatorState() == parts.at(1).trimmed(), qPrintable(where + ": " + navigatorState()));
            QVERIFY2(context().navigation().routingHistory().join(' ') == parts.at(2).trimmed(),
                     qPrintable(where + ": history " + context().navigation().routingHistory().join(' ')));
            compareScreenWithNavigator();
            // A failed check inside perform() or compareScreenWithNavigator() returns only from
            // that function. Asking here ends the row at the step that broke it and adds its name
            // to the report.
            if (QTest::currentTestFailed()) QFAIL(qPrintable(where));
        }
    }

    // Pushes onto whatever the last sequence left, so it looks only at the current page and never
    // at depths. No events are processed in between: the page must be current as soon as
    // pushNamed() returns.
    void aPageReadsItsRouteArguments()
    {
        context().navigation().pushNamed("/step_two", QVariantMap{{"lastStep", "3-1"}});
        QQuickItem *page = stack()->property("currentItem").value<QQuickItem *>();
        QCOMPARE(page->property("routeName").toString(), QString("/step_two"));
        QCOMPARE(argumentsOf(page).toMap().value("lastStep").toString(), QString("3-1"));
        context().navigation().pushNamed("/otp_step_one", QVariantMap{{"lastStep", "3-1"}});
        page = stack()->property("currentItem").value<QQuickItem *>();
        // The arguments were passed in this push too, yet the page must not have them; it is
        // recognised by its mode instead.
        QCOMPARE(page->property("routeName").toString(), QString());   // a generated route carries neither
        QVERIFY(!argumentsOf(page).isValid());
        QCOMPARE(page->property("mode").toString(), QString("OTP_STEP_ONE"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestNavigatorAgreement)
#include "test_navigator_agreement.moc"
