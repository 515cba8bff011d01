/*
 * Offers the module to a host program through plain C functions. Starting makes an application
 * object if there is none, waits for the module and hands out an ekyc_module that the host gives
 * back to ekyc_module_destroy. Calls go both ways: ekyc_invoke ends in the host's callback, and
 * the module's own calls reach the host handler with a handle that one reply or failure uses up.
 * The host keeps events moving with ekyc_run or ekyc_process_events.
 */
#include "ekyc_host.h"

#include "app/ekyc_module.h"
#include "app/web_view_setup.h"
#include "capi/call_handles.h"
#include "capi/ekyc_host_handles.h"
#include "helpers/wait_for.h"
#include "platform/host_channels.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace {

ekyc::HostChannels &channelsOf(ekyc_module *module) { return module->module->context().channels(); }

// The strings and the argument are taken by value because the coroutine can outlive the call that
// began it. If callModule finishes at once, the callback runs before ekyc_invoke returns.
QCoro::Task<void> invokeModule(ekyc::HostChannels &channels, QString channel, QString method, QVariant argument,
                               ekyc_result_callback callback, void *userData)
{
    try {
        const QVariant value = co_await channels.callModule(channel, method, argument);
        if (!callback) co_return;
        const QByteArray text = value.toString().toUtf8();
        // An empty text arrives as "", a missing value as a null pointer. The texts are locals
        // here, so the host must copy what it wants to keep after the callback.
        callback(userData, EKYC_OK, value.isValid() && !value.isNull() ? text.constData() : nullptr, nullptr, nullptr);
    } catch (const ekyc::HostChannelError &error) {
        if (!callback) co_return;
        const QByteArray code = error.code().toUtf8(), message = error.message().toUtf8();
        callback(userData, EKYC_ERROR, nullptr, code.constData(), message.constData());
    } catch (const std::exception &error) {
        if (callback) callback(userData, EKYC_ERROR, nullptr, "ERROR", error.what());
    }
}

// Kept per thread: ekyc_last_error has to be asked on the thread that gave the refused answer.
thread_local QByteArray lastError;
// The module whose ekyc_run runs the event loop, if any.
ekyc_module *runningModule = nullptr;

// The open call behind a host's handle; the last error and a console line say why when there is none.
std::shared_ptr<ekyc::HostCall> openCall(ekyc_call *call, const char *function)
{
    lastError.clear();
    if (!call) {
        lastError = "no call was given";
        return nullptr;
    }
    QString why;
    std::shared_ptr<ekyc::HostCall> open = ekyc::capi::callHandles().take(call, &why);
    if (!open) {
        lastError = why.toUtf8();
        qWarning("%s refused: %s", function, lastError.constData());
    }
    return open;
}

} // namespace

extern "C" {

ekyc_status ekyc_prepare_web_view(void)
{
    if (QCoreApplication::instance()) {
        qWarning("ekyc_prepare_web_view: call it before the application object is made");
        return EKYC_ERROR;
    }
    ekyc::prepareWebView();
    return EKYC_OK;
}

ekyc_status ekyc_module_start(int *argc, char **argv, const ekyc_options *options, ekyc_module **out)
{
    if (!argc || !out) return EKYC_INVALID_ARGUMENT;
    // one module at a time: the running one is the one whose context is current
    if (ekyc::ModuleContext::current()) return EKYC_ALREADY_STARTED;
    auto handle = std::make_unique<ekyc_module>();
    if (!qGuiApp) {
        ekyc::prepareWebView();
        // QGuiApplication keeps a reference to argc, so the host's argc and argv must stay valid
        // as long as the application lives.
        handle->ownApp = std::make_unique<QGuiApplication>(*argc, argv);
    }
    ekyc::EkycModule::Options moduleOptions;
    // A null path, a null or unknown platform and a text_scale of 0.0 leave the defaults. visible
    // differs: a zeroed struct starts the module hidden, while passing no options shows it.
    if (options && options->settings_path) moduleOptions.context.settingsFiles << QString::fromUtf8(options->settings_path);
    if (options && options->platform) {
        const QByteArray platform(options->platform);
        if (platform == "ios") moduleOptions.context.platform = ekyc::Platform::iOS;
        else if (platform == "android") moduleOptions.context.platform = ekyc::Platform::android;
    }
    moduleOptions.visible = options ? options->visible != 0 : true;
    if (options && options->text_scale != 0.0) moduleOptions.context.textScale = options->text_scale;
    try {
        handle->module = ekyc::waitFor(ekyc::EkycModule::start(std::move(moduleOptions)));
    } catch (const std::exception &error) {
        qWarning("the module did not start: %s", error.what());
        // Leaving here destroys the handle, with any application made above, and *out stays
        // untouched.
        return EKYC_ERROR;
    }
    // the host learns that the module's view closed as a native host learns that a screen ended
    // (after the module's own work of the moment, so the host may destroy the module from its handler)
    handle->module->context().viewCloser().setClosedListener([module = handle.get()] {
        // The inner module is the timer's context, so destroying it first cancels the shot and the
        // captured pointer is not read.
        QTimer::singleShot(0, module->module.get(), [module] {
            // Read before the handler runs, because the handler may destroy the module; nothing
            // after it touches the pointer.
            const bool running = runningModule == module;
            if (module->closedHandler) module->closedHandler(module->closedHandlerData);
            if (running) QCoreApplication::exit(EKYC_RUN_VIEW_CLOSED);
        });
    });
    *out = handle.release();
    return EKYC_OK;
}

void ekyc_module_destroy(ekyc_module *module)
{
    if (!module) return;
    // the module goes before the application it may have made
    module->module.reset();
    // answers to its calls that come later are refused
    ekyc::capi::callHandles().forgetOwner(module);
    // The handles are keyed by this address, which a later module may get again, so they have to
    // be forgotten before it is freed.
    delete module;
}

void ekyc_set_view_closed_handler(ekyc_module *module, ekyc_view_closed_handler handler, void *user_data)
{
    if (!module) return;
    module->closedHandler = handler;
    module->closedHandlerData = user_data;
}

void ekyc_set_host_handler(ekyc_module *module, ekyc_host_handler handler, void *user_data)
{
    if (!module) return;
    module->handler = handler;
    module->handlerData = user_data;
    if (!handler) {
        channelsOf(module).setHostHandler(nullptr);
        return;
    }
    channelsOf(module).setHostHandler([module](std::shared_ptr<ekyc::HostCall> call) {
        ekyc_argument_kind kind = EKYC_ARGUMENT_NONE;
        QByteArray argument;
        const QVariant &value = call->argument();
        // A map goes out as compact JSON and other values as text, so the number 5 becomes "5". An
        // invalid or null value gives kind NONE and a null pointer.
        if (value.typeId() == QMetaType::QVariantMap) {
            kind = EKYC_ARGUMENT_MAP;
            argument = QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact);
        } else if (value.isValid() && !value.isNull()) {
            kind = EKYC_ARGUMENT_TEXT;
            argument = value.toString().toUtf8();
        }
        const QByteArray channel = call->channel().toUtf8(), method = call->method().toUtf8();
        // The call is filed before the handler runs, so the host may answer from inside it. The
        // texts last only until the handler returns.
        module->handler(module->handlerData, ekyc::capi::callHandles().add(call, module), channel.constData(),
                        method.constData(), kind, kind == EKYC_ARGUMENT_NONE ? nullptr : argument.constData());
    });
}

ekyc_status ekyc_call_reply(ekyc_call *call, const char *value)
{
    const std::shared_ptr<ekyc::HostCall> open = openCall(call, "ekyc_call_reply");
    // A null handle is an invalid argument; a handle that was refused is an error, with the reason
    // in ekyc_last_error.
    if (!open) return call ? EKYC_ERROR : EKYC_INVALID_ARGUMENT;
    // A null value replies with an invalid QVariant, "" with an empty string.
    open->reply(value ? QVariant(QString::fromUtf8(value)) : QVariant());
    return EKYC_OK;
}

ekyc_status ekyc_call_fail(ekyc_call *call, const char *code, const char *message)
{
    const std::shared_ptr<ekyc::HostCall> open = openCall(call, "ekyc_call_fail");
    if (!open) return call ? EKYC_ERROR : EKYC_INVALID_ARGUMENT;
    open->fail(QString::fromUtf8(code ? code : "ERROR"), QString::fromUtf8(message ? message : ""));
    return EKYC_OK;
}

// Points into lastError, so the next reply or failure on this thread makes it stale. After an
// accepted answer it is "", not null.
const char *ekyc_last_error(void) { return lastError.constData(); }

ekyc_status ekyc_invoke(ekyc_module *module, const char *channel, const char *method, const char *argument,
                        ekyc_result_callback callback, void *user_data)
{
    if (!module || !channel || !method) return EKYC_INVALID_ARGUMENT;
    // The task is not awaited: EKYC_OK means only that the call began, and its outcome, failure
    // included, goes to the callback.
    invokeModule(channelsOf(module), QString::fromUtf8(channel), QString::fromUtf8(method),
                 argument ? QVariant(QString::fromUtf8(argument)) : QVariant(), callback, user_data);
    return EKYC_OK;
}

int ekyc_run(ekyc_module *module)
{
    if (!module) return -1;
    runningModule = module;
    // Returns the code given to exit: EKYC_RUN_VIEW_CLOSED when the view closed, or the host's own
    // from ekyc_quit.
    const int code = QGuiApplication::exec();
    runningModule = nullptr;   // the module itself may be gone (destroyed from a handler)
    return code;
}

void ekyc_process_events(ekyc_module *module, int max_ms)
{
    if (!module) return;
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        // Each pass gets the time left: with max_ms 20 and 15 gone, 5. At least one pass of 1 ms
        // is made, even for max_ms 0.
        QCoreApplication::processEvents(QEventLoop::AllEvents, std::max(1, max_ms - int(elapsed.elapsed())));
    } while (elapsed.elapsed() < max_ms);
}

void ekyc_quit(ekyc_module *module, int exit_code)
{
    // Ends a running event loop only; with none running it has no effect.
    if (module) QCoreApplication::exit(exit_code);
}

} // extern "C"
