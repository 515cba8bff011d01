/*
 * Drives a real module in a window, from start-up through host configuration and navigation to the
 * toast, loader and dialog, and checks the visible items by object name. The slots are one story:
 * Qt Test runs them in declaration order, and the module made by the second slot is kept in a
 * member and handed on, with whatever screen the last slot left. A slot moved or run alone may
 * therefore miss its starting screen. The hidden-window slot ends that module and starts its own.
 */
#include <QtTest>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>

#include "app/ekyc_module.h"
#include "console_capture.h"
#include "helpers/app_config.h"
#include "helpers/global_loader.h"
#include "helpers/toast_helper.h"
#include "helpers/wait_for.h"
#include "apis/models/response/step_one_response_model.h"
#include "navigation/navigator_helper.h"
#include "navigation/quick_navigator.h"
#include "step_one/ekyc_step_one_notifier.h"
#include "platform/camera_service.h"
#include "platform/host_channels.h"
#include "visual_tree.h"

using namespace ekyc;

namespace {

// A camera service whose listing fails in one of two ways: with a CameraException, which the start
// survives, or with another exception, which ends it.
class FailingCameraService : public CameraService {
public:
    // Chooses the failure; it must be set before the module starts, since the listing is asked for
    // during the start.
    bool cameraError = true;
    QCoro::Task<QList<CameraDescription>> availableCameras() override
    {
        if (cameraError) throw CameraException("CameraAccessDenied", "no permission");
        throw std::runtime_error("the camera service crashed");
        // Never reached, but it makes the body a coroutine, so the exceptions above are kept in
        // the task and come out where it is awaited, not at the call.
        co_return {};
    }
};

using test::findItem;

QQuickItem *find(QQuickWindow *window, const QString &name) { return findItem(window->contentItem(), name); }

// Reads the page on top through the stack's property, so the test needs no C++ type for the stack;
// null when the window has no item named "routeStack".
QQuickItem *currentScreen(QQuickWindow *window)
{
    auto *stack = find(window, "routeStack");
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

// Turns the outcome of a host call into a string that can be compared: empty for success, the
// error's code for a HostChannelError. Any other exception passes through and fails the test.
QString callConfig(HostChannels &channels, const QVariant &argument)
{
    try {
        ekyc::waitFor(channels.callModule("config", "set_config", argument));
        return {};
    } catch (const HostChannelError &error) {
        return error.code();
    }
}

EkycModule::Options withCameras(std::shared_ptr<CameraService> cameras, bool visible)
{
    EkycModule::Options options;
    options.context.cameraService = std::move(cameras);
    options.visible = visible;
    return options;
}

} // namespace

// The real module in an offscreen window: start-up, the splash, the host's configuration, the
// page stack and the overlays.
class TestModuleStart : public QObject {
    Q_OBJECT
    std::unique_ptr<EkycModule> module;

    // Usable only after a slot has started the module, since it dereferences the member unchecked.
    ModuleContext &context() { return module->context(); }
    // The leading :: is needed: this member hides the free function of the same name.
    QString callConfig(const QVariant &argument) { return ::callConfig(context().channels(), argument); }

private slots:
    // Must run before the shared module exists, because it ends by checking that there is no
    // current context at all.
    void anotherCameraFailureEndsTheStart()
    {
        auto cameras = std::make_shared<FailingCameraService>();
        cameras->cameraError = false;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ekyc::waitFor(EkycModule::start(withCameras(cameras, false))));
        QVERIFY(!ModuleContext::current());   // nothing of the failed start is left
    }

    // Starts the module the following slots use. A CameraException is only logged, and the start
    // goes on with an empty camera list.
    void cameraListingErrorStillStartsOnTheSplash()
    {
        // Set up before the start, since the error line is printed while the module starts.
        test::ConsoleCapture console;
        module = ekyc::waitFor(EkycModule::start(withCameras(std::make_shared<FailingCameraService>(), true)));
        QVERIFY(console.mentions("Error in fetching the cameras: CameraException(CameraAccessDenied, no permission)"));
        QVERIFY(context().cameras().isEmpty());
        QCOMPARE(currentScreen(module->window())->objectName(), QString("splashScreen"));
        QVERIFY(context().navigation().routingHistory().isEmpty());   // the app opened "/" itself
    }

    // Sends the application's state signals by hand. The whole list of lines is compared, so an
    // extra or repeated line fails the test as well as a missing one.
    void splashLogsTheLifecycleWhileShown()
    {
        test::ConsoleCapture console;
        emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(console.lines, QStringList({"====> Come here", "====> Splash screen paused", "====> Come here",
                                             "====> Splash scree resumed"}));
    }

    // Three stages of failure: text that does not parse, JSON that is not an object, and an object
    // whose field has the wrong type.
    void hostInputThatIsNotAConfigurationLeavesTheSplash_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::newRow("not JSON") << QVariant(QString("{{"));
        QTest::newRow("array") << QVariant(QString("[]"));
        QTest::newRow("wrong type") << QVariant(QString("{\"language\": 1}"));
    }

    // The splash must survive each row, since the configuration slot further down replaces it with
    // the start route.
    void hostInputThatIsNotAConfigurationLeavesTheSplash()
    {
        QFETCH(QVariant, argument);
        QCOMPARE(callConfig(argument), QString("INVALID_CONFIG"));
        QCOMPARE(currentScreen(module->window())->objectName(), QString("splashScreen"));
    }

    // The two cases differ: an unknown method on a known channel gives an empty value, while an
    // unknown channel throws.
    void unknownMethodsAndChannelsAreHarmless()
    {
        QCOMPARE(ekyc::waitFor(context().channels().callModule("config", "reset", QString("{}"))), QVariant());
        QVERIFY_THROWS_EXCEPTION(HostChannelError, ekyc::waitFor(context().channels().callModule("nowhere", "x")));
        QCOMPARE(currentScreen(module->window())->objectName(), QString("splashScreen"));
    }

    // An undefined route still counts as opened: it shows the fallback page and becomes the first
    // entry in the routing history. The colour text is read in pairs of hex digits, so #123456
    // gives 0x12, 0x34, 0x56.
    void configurationOpensTheStartRoute()
    {
        QCOMPARE(callConfig(QString("{\"screen_id\": \"/partner_unknown\", \"color\": \"#123456\"}")), QString());
        QQuickItem *screen = currentScreen(module->window());
        QCOMPARE(screen->objectName(), QString("noRoutePage"));
        QCOMPARE(find(module->window(), "noRouteText")->property("text").toString(),
                 QString("No route defined for /partner_unknown"));
        QCOMPARE(context().navigation().routingHistory(), QStringList({"/partner_unknown"}));
        QCOMPARE(context().config().getColor(), QColor(0x12, 0x34, 0x56));

        // Without this the old splash might still be alive and would log the state change sent
        // below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // the replaced splash is deleted
        test::ConsoleCapture console;   // and its lifecycle logging has stopped
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!console.mentions("====> Come here"));
    }

    // A splash opened a second time must take the host's configuration again. The slot leaves the
    // "/nowhere" page, which the plain-text rows start from and put back.
    void returningToTheSplashReinstallsTheHandler()
    {
        context().navigation().pushReplacementNamed("/");
        QTRY_COMPARE(currentScreen(module->window())->objectName(), QString("splashScreen"));
        QCOMPARE(callConfig(QString("{\"screen_id\": \"/nowhere\"}")), QString());
        QTRY_COMPARE(currentScreen(module->window())->objectName(), QString("noRoutePage"));
        QCOMPARE(context().navigation().routingHistory().last(), QString("/nowhere"));
    }

    void toastAndLoaderAreDrawnOverTheScreen()
    {
        context().toasts().show("Mã OTP không đúng", true, 60000);
        QQuickItem *text = nullptr;
        QTRY_VERIFY((text = find(module->window(), "toastText")) != nullptr);
        QCOMPARE(text->property("text").toString(), QString("Mã OTP không đúng"));
        QVERIFY(text->isVisible());
        // Grabbing the window renders the scene, so this also shows that the toast can be drawn.
        const QImage shot = module->window()->grabWindow();
        QVERIFY(!shot.isNull());

        QQuickItem *sheet = find(module->window(), "toastSheet");
        const QPointF outside = sheet->mapToScene(QPointF(sheet->width() / 2, 40));
        QTest::mouseClick(module->window(), Qt::LeftButton, Qt::NoModifier, outside.toPoint());
        QTRY_VERIFY(find(module->window(), "toastSheet") == nullptr);
        QVERIFY(!context().toasts().isShowing());

        auto *overlay = find(module->window(), "globalLoadingOverlay");
        QVERIFY(!overlay->isVisible());
        context().loader().show();
        context().loader().show();
        context().loader().hide();
        QVERIFY(overlay->isVisible());   // nested shows stay until the last hide
        context().loader().hide();
        context().loader().hide();            // an extra hide is harmless
        QVERIFY(!overlay->isVisible());
    }

    void alertDialogAnswersWithTheChosenButton()
    {
        // No button has this index, so the value tells "not answered yet" from an answer.
        int chosen = -2;
        // (g++ 12 cannot keep a braced list of string literals across a co_await: build them first)
        const QStringList paragraphs = {"Số điện thoại đã được đăng ký."}, buttons = {"Hủy", "Đồng ý"};
        // The coroutine reaches its captures through this lambda object, so the object must be
        // named and outlive the wait for the answer; a temporary would be gone when the dialog
        // closes.
        auto ask = [&]() -> QCoro::Task<void> {
            chosen = co_await context().navigation().showAlert("Thông báo", paragraphs, buttons);
        };
        // Runs up to the dialog and returns. The dropped task does not cancel the coroutine, which
        // goes on when a button is chosen.
        ask();
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = find(module->window(), "alertButton1")) != nullptr);
        QCOMPARE(find(module->window(), "alertTitle")->property("text").toString(), QString("Thông báo"));
        // a tap beside the dialog changes nothing: the customer must choose
        QTest::mouseClick(module->window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(chosen, -2);
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(module->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        // The answer is the button's position in the list, counted from 0: "Đồng ý" is second, so
        // 1.
        QTRY_COMPARE(chosen, 1);
        QTRY_VERIFY(find(module->window(), "alertDialog") == nullptr);
    }

    // Texts from the service or the host are shown as they are: a tag in them is text, and no
    // picture it names is ever fetched.
    void textsFromOutsideAreShownAsPlainText_data()
    {
        // The first column picks how the text gets to the screen, the second names the item that
        // must show it.
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("item");
        QTest::newRow("toast message") << "toast" << "toastText";
        QTest::newRow("dialog paragraph") << "alert" << "alertParagraph";
        QTest::newRow("unknown route name") << "route" << "noRouteText";
        QTest::newRow("phone on the final OTP screen") << "otp" << "otpInfo";
    }
    void textsFromOutsideAreShownAsPlainText()
    {
        QFETCH(QString, where);
        QFETCH(QString, item);
        // Listens on a free port that the system picks, and the markup is built with that port. If
        // an item read the text as rich text, its picture request would arrive here.
        QTcpServer pictureHost;   // where the markup points
        QVERIFY(pictureHost.listen(QHostAddress::LocalHost));
        const QString markup = QString("<img src=\"http://127.0.0.1:%1/p.png\"><b>x</b>").arg(pictureHost.serverPort());
        const QStringList paragraphs = {markup}, buttons = {"Đồng ý"};
        if (where == "toast") {
            context().toasts().show(markup, true, 60000);
        } else if (where == "alert") {
            context().navigation().showAlert("Thông báo", paragraphs, buttons);
        } else if (where == "route") {
            context().navigation().pushReplacementNamed("/" + markup);   // in place of the "/nowhere" page
        } else {
            // The phone is put in step one's holder before the screen opens, so it is there when
            // the screen first shows its text.
            StepOneResponseModel reply;
            reply.data.phoneT24 = markup;
            context().holders().get<EKycStepOneNotifier>().setStepOneResponseModel(reply);
            context().navigation().pushNamed("/otp_step_four");
        }
        QQuickItem *text = nullptr;
        QTRY_VERIFY((text = find(module->window(), item)) != nullptr && text->isVisible());
        const QString shown = text->property("text").toString();
        // This item's own text is markup, so the phone inside it must be escaped: a b tag arrives
        // as &lt;b&gt;. The other items keep the text unchanged.
        if (where == "otp") {
            QVERIFY2(shown.contains(markup.toHtmlEscaped()), qPrintable(shown));
            QVERIFY(shown.contains("số điện thoại&nbsp; <b>"));   // the two blanks before the phone stay two
        } else {
            QVERIFY2(shown.contains(markup), qPrintable(shown));
        }
        QVERIFY(!module->window()->grabWindow().isNull());
        // False after half a second means that no picture was asked for.
        QVERIFY(!pictureHost.waitForNewConnection(500));
        if (where == "route") {
            // This row replaced the bottom page, so there is nothing to pop; it puts back the page
            // the next row expects.
            context().navigation().pushReplacementNamed("/nowhere");
            return;
        }
        // The toast and the dialog lie over the pages and are dismissed, while the OTP screen was
        // pushed and is popped.
        if (where == "toast" || where == "alert") context().quickNavigator()->dismissTop();
        else context().navigation().pop();
        QTRY_VERIFY(find(module->window(), item) == nullptr);
    }

    // A host that keeps the module's view hidden: the window is never laid out, yet the screens
    // get the window's size (a capture screen maps its card window onto the camera picture by it).
    void hiddenViewStillSizesTheScreens()
    {
        // Ends the shared module first, so that two modules never exist at once.
        module.reset();
        module = ekyc::waitFor(EkycModule::start(withCameras(std::make_shared<FailingCameraService>(), false)));
        QVERIFY(!module->window()->isVisible());
        QCOMPARE(callConfig(QString("{\"screen_id\": \"/partner_unknown\"}")), QString());
        QQuickItem *screen = currentScreen(module->window());
        QCOMPARE(screen->objectName(), QString("noRoutePage"));
        QCOMPARE(QSizeF(screen->width(), screen->height()), QSizeF(module->window()->width(), module->window()->height()));
        // Two empty sizes would also compare equal, so the size must be shown to be real.
        QVERIFY(screen->width() > 0 && screen->height() > 0);
    }

    // The last slot leaves its module running; it ends here, while the application still exists.
    void cleanupTestCase() { module.reset(); }
};

// The windows and qGuiApp need a GUI application, so the guiless main would not do here.
QTEST_MAIN(TestModuleStart)
#include "test_module_start.moc"
