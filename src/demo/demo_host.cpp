/*
 * Answers the calls the module makes to its host, prints them, and keeps what the journeys check
 * later. Once install() has run, calls arrive in answer(), which logs the call, emits callReceived
 * and then picks a reply by channel and method. sendConfig() goes the other way, from host to
 * module.
 */
#include "demo_host.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <stdexcept>

void journeyLine(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    // Flushed after each line, because stdout to a pipe or file is usually buffered in blocks and
    // the lines would show up late.
    std::fflush(stdout);
}

namespace {

QString shown(const QVariant &argument)
{
    // toString() on a map gives an empty text, so maps are printed as compact JSON instead.
    if (argument.typeId() == QMetaType::QVariantMap)
        return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(argument.toMap())).toJson(QJsonDocument::Compact));
    return argument.isValid() ? argument.toString() : QStringLiteral("(none)");
}

} // namespace

DemoHost::DemoHost(ekyc::HostChannels &channels, QString zntConfig)
    : m_channels(channels), m_zntConfig(std::move(zntConfig))
{
}

void DemoHost::setCloseCaptureAnswer(const QString &answer)
{
    static const QStringList known{QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("other"),
                                   QStringLiteral("none")};
    if (!known.contains(answer))
        throw std::runtime_error("--close-capture-answer takes true, false, other or none, not " + answer.toStdString());
    m_closeCaptureAnswer = answer;
}

void DemoHost::install()
{
    // The handler captures this object, so the host must live as long as the channels may call it.
    m_channels.setHostHandler([this](std::shared_ptr<ekyc::HostCall> call) { answer(call); });
}

void DemoHost::answer(const std::shared_ptr<ekyc::HostCall> &call)
{
    const QString channel = call->channel(), method = call->method();
    journeyLine(QStringLiteral("HOST <- %1/%2 %3").arg(channel, method, shown(call->argument())));
    // Emitted before the branches below run, so a directly connected slot still sees the old
    // captures, events and closeRequested.
    emit callReceived(channel, method);
    if (channel == QLatin1String("close") && method == QLatin1String("close")) {
        closeRequested = true;
        call->reply(QStringLiteral("true"));
    } else if (channel == QLatin1String("close") && method == QLatin1String("close_capture")) {
        captures << call->argument().toString();
        if (m_closeCaptureAnswer == QLatin1String("none")) {
            journeyLine(QStringLiteral("HOST -> close/close_capture (no answer)"));
            // Holding the pointer keeps the call object alive and pending for as long as the host
            // exists.
            m_unanswered.push_back(call);
        } else {
            journeyLine(QStringLiteral("HOST -> close/close_capture ") + m_closeCaptureAnswer);
            call->reply(m_closeCaptureAnswer);
        }
    } else if (channel == QLatin1String("init_channel")) {
        call->reply(m_zntConfig);
    } else if (channel == QLatin1String("success")) {
        // An argument that is no map, or has no "data" key, leaves lastSuccess empty.
        lastSuccess = call->argument().toMap().value(QStringLiteral("data")).toString();
        call->reply();
    } else {
        if (channel == QLatin1String("event")) events << method + QLatin1Char(' ') + shown(call->argument());
        call->reply();   // events and anything unknown: no value
    }
}

QCoro::Task<bool> DemoHost::sendConfig(QString json)
{
    journeyLine(QStringLiteral("HOST -> config/set_config"));
    try {
        co_await m_channels.callModule(QStringLiteral("config"), QStringLiteral("set_config"), json);
        co_return true;
    } catch (const ekyc::HostChannelError &error) {
        journeyLine(QStringLiteral("HOST    set_config failed: %1 %2").arg(error.code(), error.message()));
        co_return false;
    }
}
