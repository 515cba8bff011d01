// ProvinceResponseModel::fromBody reads the catalogue straight from the bytes (SAX), without
// building a JSON tree first: the country's catalogue is about 2 MB, and the tree costs more
// than the records. The rules are those of fromJson on the tree wire::parseObject makes: missing
// or null keys keep their defaults, a value of another type fails the whole reply, unknown keys
// are skipped, and a reply nested too deeply or with an object that repeats a key is refused.
#include "apis/models/bounded_json.h"
#include "apis/models/response/province_response_model.h"

#include <vector>

namespace ekyc {
namespace {

// Fills the records while the parser walks the bytes. m_stack holds one frame for each open object
// or list and m_key the last key read; together they tell where the next value belongs. A callback
// that returns false stops the parse and leaves the reason in error. Containers under unknown keys
// get skip frames, which store nothing but keep the depth and repeated-key checks running.
class CatalogueReader : public nlohmann::json_sax<json> {
public:
    // Keeps a reference, so the model must outlive the reader.
    explicit CatalogueReader(ProvinceResponseModel &model) : m_model(model) {}
    QString error;

    bool null() override { return scalar(Scalar::null); }
    // The value is ignored here and in the number callbacks: no field of these records holds a
    // boolean or a number, so it matters only that the value is not null.
    bool boolean(bool) override { return scalar(Scalar::other); }
    bool number_integer(number_integer_t) override { return scalar(Scalar::other); }
    bool number_unsigned(number_unsigned_t) override { return scalar(Scalar::other); }
    bool number_float(number_float_t, const string_t &) override { return scalar(Scalar::other); }
    bool binary(binary_t &) override { return scalar(Scalar::other); }
    bool string(string_t &value) override
    {
        // An empty stack means that the whole body is a bare text, with no object around it.
        if (m_stack.empty()) return fail("the reply is not a JSON object");
        Frame &top = m_stack.back();
        if (top.kind == Kind::skip) return true;
        // Without this test "provinceInfos": ["x"] would pass as an unknown key, since the lookups
        // below match nothing for list kinds.
        if (isList(top.kind)) return fail(listError(top.kind));
        if (QString *field = textField(top)) {
            *field = QString::fromUtf8(value.data(), qsizetype(value.size()));
            return true;
        }
        if (isKnownContainerKey(top)) return wrongType("text");
        return true;
    }

    bool start_object(std::size_t) override
    {
        if (!enter()) return false;
        // Opened for skipped objects too, so that end_object can close a key set without looking
        // at the kind.
        m_keys.open();
        if (m_stack.empty()) {
            m_stack.push_back({Kind::root, &m_model});
            return true;
        }
        Frame &top = m_stack.back();
        switch (top.kind) {
        case Kind::skip: m_stack.push_back({Kind::skip, nullptr}); return true;
        case Kind::provinces: {
            // The target is an untyped pointer and only the frame's kind tells what it points to.
            // Each cast must therefore match the type pushed with that kind.
            auto *list = static_cast<QList<ProvinceInfos> *>(top.target);
            list->emplace_back();
            // The pointer to the new last record stays valid while its frame is open: the list
            // grows again only after this record's object has ended.
            m_stack.push_back({Kind::province, &list->last()});
            return true;
        }
        case Kind::districts: {
            auto *list = static_cast<QList<DistrictsInfos> *>(top.target);
            list->emplace_back();
            m_stack.push_back({Kind::district, &list->last()});
            return true;
        }
        case Kind::wards: {
            auto *list = static_cast<QList<WardsInfos> *>(top.target);
            list->emplace_back();
            m_stack.push_back({Kind::ward, &list->last()});
            return true;
        }
        case Kind::branches: {
            auto *list = static_cast<QList<BranchInfos> *>(top.target);
            list->emplace_back();
            m_stack.push_back({Kind::branch, &list->last()});
            return true;
        }
        default: break;
        }
        // Must come before the wrong-type test below, which would refuse "data" as a known
        // container key.
        if (top.kind == Kind::root && m_key == "data") {
            m_stack.push_back({Kind::data, &m_model.data});
            return true;
        }
        // An object where a text or a list belongs fails the reply: "provinceInfos": {} gives the
        // error "provinceInfos": expected a list.
        if (textField(top) || isKnownContainerKey(top)) return wrongType(expectedFor(top));
        m_stack.push_back({Kind::skip, nullptr});
        return true;
    }

    bool start_array(std::size_t) override
    {
        if (m_stack.empty()) return fail("the reply is not a JSON object");
        if (!enter()) return false;
        Frame &top = m_stack.back();
        if (top.kind == Kind::skip) {
            m_stack.push_back({Kind::skip, nullptr});
            return true;
        }
        // A list directly inside a catalogue list, as in "provinceInfos": [[]], is refused,
        // because the elements must be objects.
        if (isList(top.kind)) return fail(listError(top.kind));
        if (top.kind == Kind::data && m_key == "provinceInfos") {
            m_stack.push_back({Kind::provinces, &static_cast<ProvinceResponseModel::Data *>(top.target)->provinceInfos});
            return true;
        }
        if (top.kind == Kind::province) {
            auto *p = static_cast<ProvinceInfos *>(top.target);
            if (m_key == "districtsInfos") return push(Kind::districts, &p->districtsInfos);
            // "branchInfos" occurs in provinces and in districts. The kind of the open frame, not
            // the key, decides which record receives the branches.
            if (m_key == "branchInfos") return push(Kind::branches, &p->branchInfos);
        }
        if (top.kind == Kind::district) {
            auto *d = static_cast<DistrictsInfos *>(top.target);
            if (m_key == "wardsInfos") return push(Kind::wards, &d->wardsInfos);
            if (m_key == "branchInfos") return push(Kind::branches, &d->branchInfos);
        }
        // Known keys that take a list have been handled above, so a match here is a real mismatch:
        // "wardName": [] expects text and "data": [] expects an object.
        if (textField(top) || isKnownContainerKey(top)) return wrongType(expectedFor(top));
        m_stack.push_back({Kind::skip, nullptr});
        return true;
    }

    bool key(string_t &name) override
    {
        // Runs for skipped objects as well, so a repeated key is refused even where its values
        // would be ignored.
        if (!m_keys.add(name)) return fail("the reply repeats a key in one object");
        // The parser reports a key just before its value. After a nested object closes m_key is
        // out of date, but the next member brings its own key first, so nothing has to be
        // restored.
        m_key = name;
        return true;
    }
    bool end_object() override
    {
        m_keys.close();
        m_stack.pop_back();
        return true;
    }
    // Lists have no keys and opened no key set, so only the frame is popped.
    bool end_array() override
    {
        m_stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override
    {
        // A reason already recorded by a callback is more precise and is kept.
        if (error.isEmpty()) error = QStringLiteral("the reply is not JSON");
        return false;
    }

private:
    enum class Kind { root, data, provinces, province, districts, district, wards, ward, branches, branch, skip };
    enum class Scalar { null, other };
    // For skip the target is null; otherwise it points to the record or list being filled. That
    // belongs to the model, never to the frame.
    struct Frame {
        Kind kind;
        void *target;
    };

    static bool isList(Kind kind)
    {
        return kind == Kind::provinces || kind == Kind::districts || kind == Kind::wards || kind == Kind::branches;
    }
    static QString listError(Kind kind)
    {
        // The last branch stands for branches without a test of its own, so call this only after
        // isList has said yes.
        const char *key = kind == Kind::provinces ? "provinceInfos"
                          : kind == Kind::districts ? "districtsInfos"
                          : kind == Kind::wards     ? "wardsInfos"
                                                    : "branchInfos";
        return QStringLiteral("\"%1\": expected a list of objects").arg(QLatin1String(key));
    }

    // One more level of nesting, within the limit every reader keeps.
    bool enter()
    {
        // Tested before the push, so the limit counts open frames. With a limit of 3, root, data
        // and provinces would fit and the first province would be refused.
        if (m_stack.size() >= std::size_t(wire::maxNestingDepth)) return fail("the reply is nested too deeply");
        return true;
    }

    bool push(Kind kind, void *target)
    {
        m_stack.push_back({kind, target});
        return true;
    }

    // Returns false so that a callback can record the reason and stop the parse in one statement.
    bool fail(const QString &why)
    {
        error = why;
        return false;
    }
    // Names m_key in the message, so it suits only values that stand directly under a key. List
    // elements use listError, because m_key is then an older key.
    bool wrongType(const char *expected)
    {
        return fail(QStringLiteral("\"%1\": expected %2").arg(QString::fromStdString(m_key), QLatin1String(expected)));
    }

    // The text field the current key names in this object, if any.
    QString *textField(const Frame &frame) const
    {
        // The kind is checked before the key, so a "status" inside a province is unknown and can't
        // overwrite the reply's own status. The result points into the model, and writing through
        // it sets the field.
        switch (frame.kind) {
        case Kind::root: {
            auto *m = static_cast<ProvinceResponseModel *>(frame.target);
            if (m_key == "status") return &m->status;
            if (m_key == "code") return &m->code;
            if (m_key == "message") return &m->message;
            return nullptr;
        }
        case Kind::province: {
            auto *p = static_cast<ProvinceInfos *>(frame.target);
            if (m_key == "provinceName") return &p->provinceName;
            if (m_key == "provinceCode") return &p->provinceCode;
            if (m_key == "provinceType") return &p->provinceType;
            return nullptr;
        }
        case Kind::district: {
            auto *d = static_cast<DistrictsInfos *>(frame.target);
            if (m_key == "districtName") return &d->districtName;
            if (m_key == "districtCode") return &d->districtCode;
            if (m_key == "districtType") return &d->districtType;
            return nullptr;
        }
        case Kind::ward: {
            auto *w = static_cast<WardsInfos *>(frame.target);
            if (m_key == "wardName") return &w->wardName;
            if (m_key == "wardCode") return &w->wardCode;
            if (m_key == "wardType") return &w->wardType;
            if (m_key == "wardId") return &w->wardId;
            return nullptr;
        }
        case Kind::branch: {
            auto *b = static_cast<BranchInfos *>(frame.target);
            if (m_key == "branchName") return &b->branchName;
            if (m_key == "branchCode") return &b->branchCode;
            if (m_key == "branchType") return &b->branchType;
            if (m_key == "branchAddress") return &b->branchAddress;
            return nullptr;
        }
        // The data object has no text fields, and lists and skipped parts have none to offer
        // either.
        default: return nullptr;
        }
    }

    // Keys that hold an object or a list in this object.
    bool isKnownContainerKey(const Frame &frame) const
    {
        switch (frame.kind) {
        case Kind::root: return m_key == "data";
        case Kind::data: return m_key == "provinceInfos";
        case Kind::province: return m_key == "districtsInfos" || m_key == "branchInfos";
        case Kind::district: return m_key == "wardsInfos" || m_key == "branchInfos";
        default: return false;
        }
    }
    const char *expectedFor(const Frame &frame) const
    {
        // Assumes that the key is known. At the root "code" gives "text" and "data" gives "an
        // object"; the known containers further down are all lists.
        if (textField(frame)) return "text";
        return frame.kind == Kind::root ? "an object" : "a list";
    }

    bool scalar(Scalar kind)
    {
        if (m_stack.empty()) return fail("the reply is not a JSON object");
        Frame &top = m_stack.back();
        if (top.kind == Kind::skip) return true;
        // Comes before the null rule, so a null is allowed under a key but not as an element of a
        // catalogue list: "wardsInfos": [null] fails.
        if (isList(top.kind)) return fail(listError(top.kind));
        const bool known = textField(top) || isKnownContainerKey(top);
        if (!known || kind == Scalar::null) return true;   // unknown keys are skipped; null keeps the default
        return wrongType(expectedFor(top));
    }

    ProvinceResponseModel &m_model;
    std::vector<Frame> m_stack;
    std::string m_key;
    wire::RepeatedKeys m_keys;
};

} // namespace

ProvinceResponseModel ProvinceResponseModel::fromBody(const QByteArray &body)
{
    ProvinceResponseModel model;
    CatalogueReader reader(model);
    // The result is false both for malformed text, an empty body included, and for a refusal by a
    // callback. The throw discards the partly filled model, so the caller never sees half a
    // catalogue.
    if (!json::sax_parse(body.constBegin(), body.constEnd(), &reader))
        throw DecodeError(reader.error.isEmpty() ? QStringLiteral("the reply is not JSON") : reader.error);
    return model;
}

} // namespace ekyc
