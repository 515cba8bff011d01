// A Qt host's view of the module: the C surface of ekyc_host.h with Qt types and std::function
// callbacks. Header only, so the library exports nothing but its C functions; the host links
// Ekyc::ekyc_host_qt (the C library plus Qt Core). Same threading rule as the C surface: every
// call on the UI thread, every callback on it too.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

#include "ekyc_host.h"

namespace ekyc::host {

// A call from the module, waiting for the host's answer: reply() or fail() exactly once, now or
// later (keep the object). An unanswered call is failed with "NOT_ANSWERED" when it goes.
class Call {
public:
    Call(ekyc_call *call, QString channel, QString method, ekyc_argument_kind kind, QByteArray argument)
        : m_call(call), m_channel(std::move(channel)), m_method(std::move(method)), m_kind(kind),
          m_argument(std::move(argument)) {}
    Call(Call &&other) noexcept { *this = std::move(other); }
    Call &operator=(Call &&other) noexcept
    {
        if (this != &other) {
            answerIfPending();
            m_call = std::exchange(other.m_call, nullptr);
            m_channel = std::move(other.m_channel);
            m_method = std::move(other.m_method);
            m_kind = other.m_kind;
            m_argument = std::move(other.m_argument);
        }
        return *this;
    }
    Call(const Call &) = delete;
    Call &operator=(const Call &) = delete;
    ~Call() { answerIfPending(); }

    const QString &channel() const { return m_channel; }
    const QString &method() const { return m_method; }
    ekyc_argument_kind kind() const { return m_kind; }
    // UTF-8: the text itself, or a JSON object text for EKYC_ARGUMENT_MAP; empty for none
    const QByteArray &argument() const { return m_argument; }
    bool answered() const { return m_call == nullptr; }

    void reply(const QString &value) { if (m_call) ekyc_call_reply(std::exchange(m_call, nullptr), value.toUtf8().constData()); }
    void replyNothing() { if (m_call) ekyc_call_reply(std::exchange(m_call, nullptr), nullptr); }
    void fail(const QString &code, const QString &message)
    {
        if (m_call)
            ekyc_call_fail(std::exchange(m_call, nullptr), code.toUtf8().constData(), message.toUtf8().constData());
    }

private:
    void answerIfPending() { fail(QStringLiteral("NOT_ANSWERED"), QStringLiteral("the host did not answer")); }

    ekyc_call *m_call = nullptr;
    QString m_channel;
    QString m_method;
    ekyc_argument_kind m_kind = EKYC_ARGUMENT_NONE;
    QByteArray m_argument;
};

// The module's answer to invoke().
struct Result {
    bool ok = false;
    QString value;        // the module's reply (empty for none)
    QString errorCode;    // when !ok, e.g. "INVALID_CONFIG"
    QString errorMessage;
};

// Prepares the process for the module's web view: call it once in main(), before the host's
// QGuiApplication is made (see ekyc_prepare_web_view). False when the application already exists.
inline bool prepareWebView() { return ekyc_prepare_web_view() == EKYC_OK; }

// The running module. Needs a QGuiApplication (the host's own, made after prepareWebView()); one
// at a time in a process.
class Module {
public:
    using CallHandler = std::function<void(Call)>;
    using ResultHandler = std::function<void(const Result &)>;

    struct Options {
        QString settingsPath; // a JSON file overriding the build settings; empty for none
        QString platform;     // "ios", "android", or empty for the machine's own
        bool visible = true;
        double textScale = 1.0; // the system's text-size factor (1.3: texts 30 % larger)
    };

    // nullptr with *error set when the module cannot start (e.g. one is already running).
    static std::unique_ptr<Module> start(const Options &options, QString *error = nullptr)
    {
        static int argc = 1;
        static char name[] = "ekyc-host";
        static char *argv[] = {name, nullptr};
        const QByteArray settings = options.settingsPath.toUtf8();
        const QByteArray platform = options.platform.toUtf8();
        const ekyc_options raw{settings.isEmpty() ? nullptr : settings.constData(),
                               platform.isEmpty() ? nullptr : platform.constData(), options.visible ? 1 : 0,
                               options.textScale};
        ekyc_module *handle = nullptr;
        const ekyc_status status = ekyc_module_start(&argc, argv, &raw, &handle);
        if (status != EKYC_OK || !handle) {
            if (error)
                *error = status == EKYC_ALREADY_STARTED ? QStringLiteral("a module is already running")
                                                        : QStringLiteral("the module did not start");
            return nullptr;
        }
        return std::unique_ptr<Module>(new Module(handle));
    }

    ~Module() { ekyc_module_destroy(m_handle); }
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;

    // Called when the module has closed its view (the customer left it; on iOS once the host
    // answered "true" to "close"): the module's window is hidden, the host's windows stay. This
    // is where a Qt host learns that the module's screen ended: emit its own signal, pop its page,
    // or destroy the module. A later "set_config" opens the module again.
    void setViewClosedHandler(std::function<void()> handler)
    {
        m_viewClosedHandler = std::move(handler);
        ekyc_set_view_closed_handler(m_handle, m_viewClosedHandler ? &Module::onViewClosed : nullptr, this);
    }

    // Every call of the module reaches the handler; without one each call is failed at once.
    void setCallHandler(CallHandler handler)
    {
        m_callHandler = std::move(handler);
        ekyc_set_host_handler(m_handle, &Module::onCall, this);
    }

    // Calls the module on a channel, e.g. invoke("config", "set_config", configJson, ...).
    // The handler runs once the module has answered, possibly before invoke() returns.
    bool invoke(const QString &channel, const QString &method, const QString &argument, ResultHandler done)
    {
        auto *pending = new ResultHandler(std::move(done));
        const QByteArray argumentText = argument.toUtf8();
        const ekyc_status status = ekyc_invoke(m_handle, channel.toUtf8().constData(), method.toUtf8().constData(),
                                               argument.isNull() ? nullptr : argumentText.constData(),
                                               &Module::onResult, pending);
        if (status != EKYC_OK)
            delete pending; // the callback never runs for a refused call
        return status == EKYC_OK;
    }

    // Runs the event loop until quit() (its exit code) or until the module closes its view
    // (EKYC_RUN_VIEW_CLOSED). A host with its own loop (QGuiApplication::exec) needs neither.
    int run() { return ekyc_run(m_handle); }
    // The C handle, for what the wrapper does not wrap.
    ekyc_module *handle() const { return m_handle; }
    void quit(int exitCode) { ekyc_quit(m_handle, exitCode); }

private:
    explicit Module(ekyc_module *handle) : m_handle(handle) {}

    static void onCall(void *self, ekyc_call *call, const char *channel, const char *method, ekyc_argument_kind kind,
                       const char *argument)
    {
        Call wrapped(call, QString::fromUtf8(channel), QString::fromUtf8(method), kind,
                     argument ? QByteArray(argument) : QByteArray());
        auto *module = static_cast<Module *>(self);
        if (module->m_callHandler)
            module->m_callHandler(std::move(wrapped));
        else
            wrapped.fail(QStringLiteral("NO_HANDLER"), QStringLiteral("the host handles no calls"));
    }

    static void onViewClosed(void *self)
    {
        // a copy: the handler may destroy the module
        const std::function<void()> handler = static_cast<Module *>(self)->m_viewClosedHandler;
        if (handler) handler();
    }

    static void onResult(void *userData, ekyc_status status, const char *value, const char *code, const char *message)
    {
        std::unique_ptr<ResultHandler> done(static_cast<ResultHandler *>(userData));
        Result result{status == EKYC_OK, QString::fromUtf8(value), QString::fromUtf8(code), QString::fromUtf8(message)};
        if (*done)
            (*done)(result);
    }

    ekyc_module *m_handle;
    CallHandler m_callHandler;
    std::function<void()> m_viewClosedHandler;
};

} // namespace ekyc::host
