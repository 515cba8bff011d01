#pragma once
#include <QList>
#include <QString>

namespace ekyc {

class HostChannels;

struct EventKeyValue {
    QString key;
    QString value;
};

// Analytics events to the host on the "event" channel: the event name is the method, the
// argument a JSON text {"dataArray": [...]}. Sending is not awaited; failures are ignored.
class EventHelper {
public:
    explicit EventHelper(HostChannels &channels) : m_channels(channels) {}

    void registerEventOnly(const QString &name);
    void registerEvent(const QString &name, const QString &key, const QString &value);
    void registerEvents(const QString &name, const QList<EventKeyValue> &list);

    // The texts sent, exposed for the host documentation and tests.
    static QString dataArray(const QList<EventKeyValue> &list);

private:
    void send(const QString &name, const QList<EventKeyValue> &list);
    HostChannels &m_channels;
};

} // namespace ekyc
