/*
 * Carries calls between the module and its host within one process. A module call becomes a shared
 * HostCall handed to the host's handler, which may answer it before returning or keep it for
 * later; invokeMethod suspends only in the second case. Calls from the host look up the module's
 * handler by channel name and await its coroutine.
 */
#include "platform/host_channels.h"

#include "helpers/pending_result.h"


namespace ekyc {

void HostCall::reply(const QVariant &value)
{
    // The first answer wins: a later reply or fail changes nothing and emits nothing.
    if (m_answered) return;
    m_answered = true;
    m_value = value;
    emit answered();
}

void HostCall::fail(const QString &code, const QString &message)
{
    if (m_answered) return;
    m_answered = true;
    m_error = HostChannelError(code, message);
    emit answered();
}


void HostChannels::setMethodCallHandler(const QString &channel, ModuleHandler handler)
{
    // A second handler for the same channel replaces the first.
    m_moduleHandlers.insert(channel, std::move(handler));
}

void HostChannels::setHostHandler(HostHandler handler) { m_hostHandler = std::move(handler); }

std::shared_ptr<HostCall> HostChannels::deliver(const QString &channel, const QString &method, const QVariant &argument)
{
    auto call = std::make_shared<HostCall>(channel, method, argument);
    // With no host handler the call comes back already failed, so invokeMethod throws without
    // waiting and send drops the error.
    if (m_hostHandler)
        m_hostHandler(call);
    else
        call->fail(QStringLiteral("NO_HANDLER"), QStringLiteral("the host listens on no channel"));
    return call;
}

QCoro::Task<QVariant> HostChannels::invokeMethod(const QString &channel, const QString &method, const QVariant &argument)
{
    auto call = deliver(channel, method, argument);
    // A call answered inside deliver has already emitted its signal, so waiting for it here would
    // never end.
    if (!call->isAnswered()) {
        // the wait belongs to the channels (the module), not to the call the host may keep
        auto *answered = new PendingResult(this);
        connect(call.get(), &HostCall::answered, answered, [answered] { answered->finish({}); });
        co_await *answered;   // throws ModuleEnded when the module ends first
        answered->deleteLater();
    }
    if (call->error()) throw *call->error();
    co_return call->value();
}

void HostChannels::endWaits() { endPendingResults(*this); }

void HostChannels::send(const QString &channel, const QString &method, const QVariant &argument)
{
    deliver(channel, method, argument);
}

QCoro::Task<QVariant> HostChannels::callModule(const QString &channel, const QString &method, const QVariant &argument)
{
    const auto it = m_moduleHandlers.constFind(channel);
    if (it == m_moduleHandlers.constEnd())
        throw HostChannelError(QStringLiteral("NO_HANDLER"), QStringLiteral("no handler on channel ") + channel);
    const ModuleHandler handler = *it;   // the handler may replace itself while running
    co_return co_await handler(method, argument);
}

} // namespace ekyc
