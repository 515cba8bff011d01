// A host that starts the module through the C API, uses it, destroys it and starts it again must
// meet a module indistinguishable from the first: no old pages, routing history, overlays or
// toast, no old configuration or session, nothing of the old window.
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "capi/ekyc_host_handles.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "helpers/global_loader.h"
#include "helpers/toast_helper.h"
#include "navigation/navigator_helper.h"
#include "navigation/quick_navigator.h"
#include "visual_tree.h"

using namespace ekyc;

namespace {

using test::findItem;

// Everything of a running module a host or a customer could tell apart.
QStringList snapshot(ekyc_module *handle)
{
    ModuleContext &context = handle->module->context();
    QQuickWindow *window = handle->module->window();
    QStringList lines;
    lines << "history " + context.navigation().routingHistory().join(",");
    for (const Route &entry : context.navigator().entries())
        lines << QString("entry %1 %2").arg(entry.kind == Route::Kind::page ? "page" : "overlay", entry.requestedName);
    lines << QString("pages %1 overlays %2").arg(context.quickNavigator()->pageDepth())
                 .arg(context.quickNavigator()->overlays()->rowCount());
    auto *stack = findItem(window->contentItem(), "routeStack");
    lines << "stack " + stack->property("depth").toString() + " "
                 + stack->property("currentItem").value<QQuickItem *>()->objectName();
    lines << QString("toast %1 %2").arg(context.toasts().isShowing()).arg(findItem(window->contentItem(), "toastSheet") != nullptr);
    lines << QString("loader %1").arg(context.loader().isVisible());
    lines << "config " + context.config().logo().value_or("null") + " " + context.config().getColor().name(QColor::HexArgb);
    lines << "session " + context.session().getJWT();
    lines << QString("window %1").arg(window->isVisible());
    return lines;
}

ekyc_module *start()
{
    static int argc = 1;
    static char name[] = "test_capi_restart";
    static char *argv[] = {name, nullptr};
    ekyc_options options = {nullptr, "android", 1, 0.0};
    ekyc_module *module = nullptr;
    return ekyc_module_start(&argc, argv, &options, &module) == EKYC_OK ? module : nullptr;
}

} // namespace

class TestCapiRestart : public QObject {
    Q_OBJECT
private slots:
    void aRestartedModuleIsAsGoodAsNew()
    {
        ekyc_module *first = start();
        QVERIFY(first);
        const QStringList fresh = snapshot(first);

        // the customer gets going: configured, step one, a second page, a toast and the loader up
        bool answered = false;
        ekyc_invoke(first, "config", "set_config", "{\"color\": \"#112233\", \"screen_id\": \"/step_one\"}",
                    [](void *done, ekyc_status, const char *, const char *, const char *) { *static_cast<bool *>(done) = true; },
                    &answered);
        QTRY_VERIFY(answered);
        ModuleContext &used = first->module->context();
        used.navigation().pushNamed("/step_two");
        used.toasts().show("Đã gửi lại mã OTP", false, 60000);
        used.loader().show();
        used.session().setValue(QString("token-of-the-first-module"));
        QTRY_VERIFY(findItem(first->module->window()->contentItem(), "toastSheet"));
        QCOMPARE_NE(snapshot(first), fresh);

        ekyc_module_destroy(first);
        QVERIFY(!ModuleContext::current());

        ekyc_module *second = start();
        QVERIFY(second);
        QCOMPARE(snapshot(second), fresh);
        ekyc_module_destroy(second);
    }
};

QTEST_MAIN(TestCapiRestart)
#include "test_capi_restart.moc"
