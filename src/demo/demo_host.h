#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/host_channels.h"

// Plays the native host app: answers the module's calls on "close", "init_channel", "success"
// and "event", and prints every call on the channels.
class DemoHost : public QObject {
    Q_OBJECT
public:
    DemoHost(ekyc::HostChannels &channels, QString zntConfig);
    // Starts answering the module's calls.
    void install();
    // Sends "set_config" on "config"; false (with the module's error printed) when it fails.
    QCoro::Task<bool> sendConfig(QString json);

    QString lastSuccess;   // the "success" reply's data, once the account is open
    bool closeRequested = false;
    QStringList events;   // the calls on "event", each as "method argument"

signals:
    void callReceived(const QString &channel, const QString &method);

private:
    void answer(const std::shared_ptr<ekyc::HostCall> &call);
    ekyc::HostChannels &m_channels;
    QString m_zntConfig;
};

void journeyLine(const QString &line);
