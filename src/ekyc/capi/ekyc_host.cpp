#include "ekyc_host.h"

#include "app/ekyc_module.h"
#include "app/web_view_setup.h"
#include "capi/ekyc_host_handles.h"
#include "helpers/wait_for.h"
#include "platform/host_channels.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace {

ekyc::HostChannels &channelsOf(ekyc_module *module) { return module->module->context().channels(); }

QCoro::Task<void> invokeModule(ekyc::HostChannels &channels, QString channel, QString method, QVariant argument,
                               ekyc_result_callback callback, void *userData)
{
    try {
        const QVariant value = co_await channels.callModule(channel, method, argument);
        if (!callback) co_return;
        const QByteArray text = value.toString().toUtf8();
        callback(userData, EKYC_OK, value.isValid() && !value.isNull() ? text.constData() : nullptr, nullptr, nullptr);
    } catch (const ekyc::HostChannelError &error) {
        if (!callback) co_return;
        const QByteArray code = error.code().toUtf8(), message = error.message().toUtf8();
        callback(userData, EKYC_ERROR, nullptr, code.constData(), message.constData());
    } catch (const std::exception &error) {
        if (callback) callback(userData, EKYC_ERROR, nullptr, "ERROR", error.what());
    }
}

} // namespace

extern "C" {

ekyc_status ekyc_module_start(int *argc, char **argv, const ekyc_options *options, ekyc_module **out)
{
    if (!argc || !out) return EKYC_INVALID_ARGUMENT;
    // one module at a time: the running one is the one whose context is current
    if (ekyc::ModuleContext::current()) return EKYC_ALREADY_STARTED;
    auto handle = std::make_unique<ekyc_module>();
    if (!qGuiApp) {
        ekyc::prepareWebView();
        handle->ownApp = std::make_unique<QGuiApplication>(*argc, argv);
    }
    ekyc::EkycModule::Options moduleOptions;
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
        return EKYC_ERROR;
    }
    *out = handle.release();
    return EKYC_OK;
}

void ekyc_module_destroy(ekyc_module *module)
{
    if (!module) return;
    // the module goes before the application it may have made
    module->module.reset();
    delete module;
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
        if (value.typeId() == QMetaType::QVariantMap) {
            kind = EKYC_ARGUMENT_MAP;
            argument = QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact);
        } else if (value.isValid() && !value.isNull()) {
            kind = EKYC_ARGUMENT_TEXT;
            argument = value.toString().toUtf8();
        }
        const QByteArray channel = call->channel().toUtf8(), method = call->method().toUtf8();
        module->handler(module->handlerData, new ekyc_call{call}, channel.constData(), method.constData(), kind,
                        kind == EKYC_ARGUMENT_NONE ? nullptr : argument.constData());
    });
}

void ekyc_call_reply(ekyc_call *call, const char *value)
{
    if (!call) return;
    call->call->reply(value ? QVariant(QString::fromUtf8(value)) : QVariant());
    delete call;
}

void ekyc_call_fail(ekyc_call *call, const char *code, const char *message)
{
    if (!call) return;
    call->call->fail(QString::fromUtf8(code ? code : "ERROR"), QString::fromUtf8(message ? message : ""));
    delete call;
}

ekyc_status ekyc_invoke(ekyc_module *module, const char *channel, const char *method, const char *argument,
                        ekyc_result_callback callback, void *user_data)
{
    if (!module || !channel || !method) return EKYC_INVALID_ARGUMENT;
    invokeModule(channelsOf(module), QString::fromUtf8(channel), QString::fromUtf8(method),
                 argument ? QVariant(QString::fromUtf8(argument)) : QVariant(), callback, user_data);
    return EKYC_OK;
}

int ekyc_run(ekyc_module *module)
{
    if (!module) return -1;
    return QGuiApplication::exec();
}

void ekyc_process_events(ekyc_module *module, int max_ms)
{
    if (!module) return;
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, std::max(1, max_ms - int(elapsed.elapsed())));
    } while (elapsed.elapsed() < max_ms);
}

void ekyc_quit(ekyc_module *module, int exit_code)
{
    if (module) QCoreApplication::exit(exit_code);
}

} // extern "C"
