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

void EventHelper::send(const QString &name, const QList<EventKeyValue> &list)
{
    // the values are the customer's (a phone number, a chosen account number): the console shows
    // the event and its keys only (docs/console.md)
    QList<EventKeyValue> shown;
    for (const auto &entry : list) shown.append({entry.key, QStringLiteral("<hidden>")});
    console(QStringLiteral("LOG_EVENT"));
    console(name + QLatin1Char(' ') + dataArray(shown));
    m_channels.send(QStringLiteral("event"), name, dataArray(list));
}

QString EventHelper::dataArray(const QList<EventKeyValue> &list)
{
    QStringList items;
    for (const auto &entry : list)
        items << QStringLiteral("{\"%1\": \"%2\"}").arg(escaped(entry.key), escaped(entry.value));
    return QStringLiteral("{\"dataArray\": [") + items.join(QLatin1Char(',')) + QStringLiteral("]}");
}

void EventHelper::registerEventOnly(const QString &name) { send(name, {}); }

void EventHelper::registerEvent(const QString &name, const QString &key, const QString &value)
{
    send(name, (key.isEmpty() || value.isEmpty()) ? QList<EventKeyValue>() : QList<EventKeyValue>{{key, value}});
}

void EventHelper::registerEvents(const QString &name, const QList<EventKeyValue> &list) { send(name, list); }

} // namespace ekyc
