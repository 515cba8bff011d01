#pragma once
#include "apis/api_errors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <nlohmann/json.hpp>
#include <optional>

namespace ekyc {

// Replies are read with the plain json type (order does not matter when reading); requests are
// written with ordered_json, whose key order is the order on the wire.
using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// The field readers of every reply record. A missing or null key gives the fallback; a value of
// another JSON type throws DecodeError naming the key.
namespace wire {

// Throws DecodeError unless the body is a JSON object nested at most maxNestingDepth levels
// in which no object repeats a key.
json parseObject(const QByteArray &body);

QString text(const json &object, const char *key, const QString &fallback = QString());
QString requiredText(const json &object, const char *key);   // missing or null throws too
int integer(const json &object, const char *key, int fallback = 0);
double number(const json &object, const char *key, double fallback = 0.0);
bool boolean(const json &object, const char *key, bool fallback);
std::optional<bool> optionalBoolean(const json &object, const char *key, std::optional<bool> fallback = std::nullopt);
// The object under the key; an empty object when missing or null.
const json &object(const json &object, const char *key);
const json &requiredObject(const json &object, const char *key);
// The array under the key; an empty array when missing or null.
const json &array(const json &object, const char *key);
QStringList textList(const json &object, const char *key);
QVariantList anyList(const json &object, const char *key);

template <typename Record>
QList<Record> records(const json &object, const char *key)
{
    const json &items = array(object, key);
    QList<Record> out;
    out.reserve(qsizetype(items.size()));
    for (const auto &item : items) {
        if (!item.is_object()) throw DecodeError(QStringLiteral("\"%1\": expected a list of objects").arg(QLatin1String(key)));
        out.append(Record::fromJson(item));
    }
    return out;
}

inline std::string utf8(const QString &text) { return text.toStdString(); }
inline ojson optionalBool(const std::optional<bool> &value) { return value ? ojson(*value) : ojson(nullptr); }
QByteArray dump(const ojson &value);   // compact JSON text, UTF-8

} // namespace wire
} // namespace ekyc
