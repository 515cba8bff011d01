#include "helpers/event_helper.h"

#include "helpers/console.h"
#include "platform/host_channels.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QJsonArray>

namespace ekyc {
namespace {

// A JSON string's inside: plain keys and values come out unchanged; a quote, a backslash or a
// control character in a value is escaped so it cannot break or extend the event's JSON.
QString escaped(const QString &text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);   // ["..."]
    return QString::fromUtf8(json.mid(2, json.size() - 4));
}

} // namespace

void EventHelper::send(const QString &name, const QString &text)
{
    console(QStringLiteral("LOG_EVENT"));
    console(text);
    m_channels.send(QStringLiteral("event"), name, text);
}

QString EventHelper::dataArray(const QList<EventKeyValue> &list)
{
    QStringList items;
    for (const auto &entry : list)
        items << QStringLiteral("{\"%1\": \"%2\"}").arg(escaped(entry.key), escaped(entry.value));
    return QStringLiteral("{\"dataArray\": [") + items.join(QLatin1Char(',')) + QStringLiteral("]}");
}

void EventHelper::registerEventOnly(const QString &name) { send(name, dataArray({})); }

void EventHelper::registerEvent(const QString &name, const QString &key, const QString &value)
{
    send(name, (key.isEmpty() || value.isEmpty()) ? dataArray({}) : dataArray({{key, value}}));
}

void EventHelper::registerEvents(const QString &name, const QList<EventKeyValue> &list)
{
    send(name, dataArray(list));
}

} // namespace ekyc
