#pragma once
#include <QJsonObject>
#include <QJsonDocument>
#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/host_channels.h"

namespace ekyc::test {

// The host side of the "close" channel: records every "close_capture" text and answers it as
// told: "true", "false", any other text, a failed call ("fail") or never ("never"). Answers come
// from the event loop, after the module's call has returned, as a platform channel's would.
class CaptureHost {
public:
    CaptureHost(HostChannels &channels, QString answer) : m_channels(channels), m_answer(std::move(answer))
    {
        m_channels.setHostHandler([this](std::shared_ptr<HostCall> call) {
            if (call->channel() != QLatin1String("close") || call->method() != QLatin1String("close_capture")) {
                call->reply();
                return;
            }
            payloads << call->argument().toString();
            // what the host could read while it answered
            const QJsonObject liveness = QJsonDocument::fromJson(payloads.last().toUtf8()).object().value(QStringLiteral("liveness")).toObject();
            videoReadable << QFileInfo::exists(liveness.value(QStringLiteral("video")).toString());
            m_pending.push_back(call);
            if (m_answer == QLatin1String("never")) return;
            QMetaObject::invokeMethod(
                &m_channels,
                [call, answer = m_answer] {
                    if (answer == QLatin1String("fail")) call->fail(QStringLiteral("PLATFORM"), QStringLiteral("no host"));
                    else call->reply(answer);
                },
                Qt::QueuedConnection);
        });
    }
    ~CaptureHost() { m_channels.setHostHandler({}); }
    QStringList payloads;
    QList<bool> videoReadable;

private:
    HostChannels &m_channels;
    QString m_answer;
    std::vector<std::shared_ptr<HostCall>> m_pending;
};

} // namespace ekyc::test
