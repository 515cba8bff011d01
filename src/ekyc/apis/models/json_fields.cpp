/*
 * Turns reply bytes into a checked JSON tree and reads typed fields out of it. parseObject() comes
 * first and settles the shape of the whole text; the readers then look up one key at a time
 * through find(), which treats a missing key and a null alike, and report another type through
 * wrongType(). Readers of nested objects and lists return references into the tree they were
 * given, so that tree must stay alive while the results are used.
 */
#include "apis/models/json_fields.h"

#include "apis/models/bounded_json.h"

namespace ekyc::wire {
namespace {

[[noreturn]] void wrongType(const char *key, const char *expected, const json &value)
{
    throw DecodeError(QStringLiteral("\"%1\": expected %2, got %3")
                          .arg(QLatin1String(key), QLatin1String(expected), QLatin1String(value.type_name())));
}

const json *find(const json &object, const char *key)
{
    auto it = object.find(key);
    // Folding null into "missing" here is what gives every reader the same fallback rule. The
    // pointer returned below points into the object and is valid only as long as it is.
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

const json &emptyObject()
{
    // Static because object() returns a reference: a local empty value would be gone by the time
    // the caller read it.
    static const json value = json::object();
    return value;
}

const json &emptyArray()
{
    static const json value = json::array();
    return value;
}

QVariant toVariant(const json &value)
{
    switch (value.type()) {
    case json::value_t::string: return QString::fromStdString(value.get_ref<const std::string &>());
    case json::value_t::boolean: return value.get<bool>();
    case json::value_t::number_integer: return QVariant::fromValue(value.get<qint64>());
    // The parser stores non-negative integers as unsigned and negative ones as signed, so 5
    // becomes a quint64 and -5 a qint64.
    case json::value_t::number_unsigned: return QVariant::fromValue(value.get<quint64>());
    case json::value_t::number_float: return value.get<double>();
    case json::value_t::array: {
        QVariantList list;
        // Recurses once per nesting level; the depth limit applied in parseObject() keeps this
        // within the stack.
        for (const auto &item : value) list.append(toVariant(item));
        return list;
    }
    case json::value_t::object: {
        QVariantMap map;
        for (auto it = value.begin(); it != value.end(); ++it) map.insert(QString::fromStdString(it.key()), toVariant(*it));
        return map;
    }
    // A JSON null ends here as an invalid QVariant, so it keeps its place in a list or map.
    default: return QVariant();
    }
}

} // namespace

json parseObject(const QByteArray &body)
{
    ParseOutcome outcome;
    json value = parseBounded<json>(body.constBegin(), body.constEnd(), &outcome, KeyRule::refuseRepeats);
    // All three refusals leave a discarded value, which is not an object either; testing the
    // outcome first gives each its own message.
    if (outcome == ParseOutcome::tooDeep) throw DecodeError(QStringLiteral("the reply is nested too deeply"));
    if (outcome == ParseOutcome::repeatedKey) throw DecodeError(QStringLiteral("the reply repeats a key in one object"));
    if (outcome == ParseOutcome::notJson) throw DecodeError(QStringLiteral("the reply is not JSON"));
    // Valid JSON such as [1] or "x" parses well and is refused only here.
    if (!value.is_object()) throw DecodeError(QStringLiteral("the reply is not a JSON object"));
    return value;
}

QString text(const json &object, const char *key, const QString &fallback)
{
    const json *value = find(object, key);
    if (!value) return fallback;
    if (!value->is_string()) wrongType(key, "text", *value);
    const auto &s = value->get_ref<const std::string &>();
    // The length is passed along, so a NUL character inside the text does not cut it short.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString requiredText(const json &object, const char *key)
{
    // Only absence is tested here: an empty string counts as present, and text() reports a wrong
    // type.
    if (!find(object, key)) throw DecodeError(QStringLiteral("\"%1\": required text is missing").arg(QLatin1String(key)));
    return text(object, key);
}

int integer(const json &object, const char *key, int fallback)
{
    const json *value = find(object, key);
    if (!value) return fallback;
    // True for signed and unsigned integers, but 3.0 is stored as a float and is refused.
    if (!value->is_number_integer()) wrongType(key, "an integer", *value);
    return value->get<int>();
}

double number(const json &object, const char *key, double fallback)
{
    const json *value = find(object, key);
    if (!value) return fallback;
    // Integers pass too: 3 is read as 3.0.
    if (!value->is_number()) wrongType(key, "a number", *value);
    return value->get<double>();
}

bool boolean(const json &object, const char *key, bool fallback)
{
    const json *value = find(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) wrongType(key, "true or false", *value);
    return value->get<bool>();
}

std::optional<bool> optionalBoolean(const json &object, const char *key, std::optional<bool> fallback)
{
    const json *value = find(object, key);
    // With the default fallback, no value stays distinct from an explicit false.
    if (!value) return fallback;
    if (!value->is_boolean()) wrongType(key, "true, false or null", *value);
    return value->get<bool>();
}

const json &object(const json &parent, const char *key)
{
    const json *value = find(parent, key);
    if (!value) return emptyObject();
    if (!value->is_object()) wrongType(key, "an object", *value);
    return *value;
}

const json &requiredObject(const json &parent, const char *key)
{
    if (!find(parent, key)) throw DecodeError(QStringLiteral("\"%1\": required object is missing").arg(QLatin1String(key)));
    return object(parent, key);
}

const json &array(const json &parent, const char *key)
{
    const json *value = find(parent, key);
    if (!value) return emptyArray();
    if (!value->is_array()) wrongType(key, "a list", *value);
    return *value;
}

QStringList textList(const json &parent, const char *key)
{
    QStringList out;
    for (const auto &item : array(parent, key)) {
        // One item of another type, null included, refuses the whole list instead of being
        // skipped.
        if (!item.is_string()) wrongType(key, "a list of texts", item);
        out.append(QString::fromStdString(item.get_ref<const std::string &>()));
    }
    return out;
}

QVariantList anyList(const json &parent, const char *key)
{
    QVariantList out;
    for (const auto &item : array(parent, key)) out.append(toVariant(item));
    return out;
}

QByteArray dump(const ojson &value)
{
    // dump() throws on text that is not valid UTF-8, so strings should enter the value through
    // utf8(), which converts from QString.
    const std::string text = value.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace ekyc::wire
