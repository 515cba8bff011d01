#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

namespace ekyc {

// A failed channel call, as the other side reports it (or "NO_HANDLER" when nobody listens).
class HostChannelError : public std::runtime_error {
public:
    HostChannelError(QString code, QString message)
        : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()),
          m_code(std::move(code)), m_message(std::move(message)) {}
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
private:
    QString m_code;
    QString m_message;
};

// A call the module makes to its host. The host answers it once, now or later, through reply().
class HostCall : public QObject {
    Q_OBJECT
public:
    HostCall(QString channel, QString method, QVariant argument)
        : m_channel(std::move(channel)), m_method(std::move(method)), m_argument(std::move(argument)) {}

    const QString &channel() const { return m_channel; }
    const QString &method() const { return m_method; }
    // A text (QString), a map of texts (QVariantMap) or nothing (invalid QVariant).
    const QVariant &argument() const { return m_argument; }

    void reply(const QVariant &value = {});
    void fail(const QString &code, const QString &message);
    bool isAnswered() const { return m_answered; }
    const QVariant &value() const { return m_value; }
    const std::optional<HostChannelError> &error() const { return m_error; }

signals:
    void answered();

private:
    QString m_channel, m_method;
    QVariant m_argument;
    bool m_answered = false;
    QVariant m_value;
    std::optional<HostChannelError> m_error;
};

// The five named channels between the module and its native host ("config", "init_channel",
// "close", "success", "event"), in process, one set per module (the module context's).
// Host-to-module calls reach the handler the module registered for the channel; module-to-host
// calls reach the host's handler and can be awaited.
class HostChannels : public QObject {
    Q_OBJECT
public:
    using ModuleHandler = std::function<QCoro::Task<QVariant>(const QString &method, const QVariant &argument)>;
    using HostHandler = std::function<void(std::shared_ptr<HostCall> call)>;

    HostChannels() = default;

    // Module side.
    void setMethodCallHandler(const QString &channel, ModuleHandler handler);
    // Awaits the host's answer; throws HostChannelError when the host fails it or has no handler.
    // When the channels go (the module ends) first, the wait ends with them and never resumes.
    QCoro::Task<QVariant> invokeMethod(const QString &channel, const QString &method, const QVariant &argument = {});
    // Sends without waiting; a failure is ignored.
    void send(const QString &channel, const QString &method, const QVariant &argument = {});

    // Host side.
    void setHostHandler(HostHandler handler);
    // The module ends: the coroutines waiting for the host's answer unwind (ModuleEnded).
    void endWaits();
    // Calls the module; throws HostChannelError("NO_HANDLER") when the channel has no handler,
    // or whatever error the handler raised.
    QCoro::Task<QVariant> callModule(const QString &channel, const QString &method, const QVariant &argument = {});

private:
    std::shared_ptr<HostCall> deliver(const QString &channel, const QString &method, const QVariant &argument);

    QHash<QString, ModuleHandler> m_moduleHandlers;
    HostHandler m_hostHandler;
};

} // namespace ekyc
