#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/host_channels.h"

// Plays the native host app: answers the module's calls on "close", "init_channel", "success"
// and "event", and prints every call on the channels.
class DemoHost : public QObject {
    Q_OBJECT
public:
    DemoHost(ekyc::HostChannels &channels, QString zntConfig);
    // What "close_capture" gets: "true", "false", "other" (a text the module does not know) or
    // "none" (the call is never answered). Throws std::runtime_error for anything else.
    void setCloseCaptureAnswer(const QString &answer);
    // What "init_channel" answers from now on (the partner service's address and tokens).
    void setZntConfig(const QString &json) { m_zntConfig = json; }
    // Starts answering the module's calls.
    void install();
    // Sends "set_config" on "config"; false (with the module's error printed) when it fails.
    QCoro::Task<bool> sendConfig(QString json);

    QString lastSuccess;   // the "success" reply's data, once the account is open
    bool closeRequested = false;
    QStringList events;   // the calls on "event", each as "method argument"
    QStringList captures; // the "close_capture" texts, in order

signals:
    void callReceived(const QString &channel, const QString &method);

private:
    void answer(const std::shared_ptr<ekyc::HostCall> &call);
    ekyc::HostChannels &m_channels;
    QString m_zntConfig;
    QString m_closeCaptureAnswer = QStringLiteral("true");
    std::vector<std::shared_ptr<ekyc::HostCall>> m_unanswered;   // "none": held, never answered
};

void journeyLine(const QString &line);
