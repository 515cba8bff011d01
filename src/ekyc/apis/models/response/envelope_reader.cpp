// BaseResponseModel::fromBody reads the five envelope keys of the top-level object straight from
// the bytes (SAX) and skips everything nested, so that checking the envelope of a large reply
// (the province catalogue) does not build its whole JSON tree. Same rules as fromJson, which
// reads the tree wire::parseObject makes: nesting limited, no object repeating a key.
#include "apis/models/response/base_response_model.h"
#include "apis/models/bounded_json.h"

namespace ekyc {
namespace {

class EnvelopeReader : public nlohmann::json_sax<json> {
public:
    explicit EnvelopeReader(BaseResponseModel &model) : m_model(model) {}
    QString error;

    bool null() override { return value(false); }
    bool boolean(bool) override { return value(true); }
    bool number_integer(number_integer_t) override { return value(true); }
    bool number_unsigned(number_unsigned_t) override { return value(true); }
    bool number_float(number_float_t, const string_t &) override { return value(true); }
    bool binary(binary_t &) override { return value(true); }
    bool string(string_t &text) override
    {
        if (m_depth == 0) return fail(QStringLiteral("the reply is not a JSON object"));
        if (m_depth == 1)
            if (QString *field = envelopeField()) *field = QString::fromUtf8(text.data(), qsizetype(text.size()));
        return true;
    }
    bool start_object(std::size_t) override
    {
        m_keys.open();
        return open();
    }
    bool start_array(std::size_t) override
    {
        if (m_depth == 0) return fail(QStringLiteral("the reply is not a JSON object"));
        return open();
    }
    bool end_object() override
    {
        m_keys.close();
        --m_depth;
        return true;
    }
    bool end_array() override
    {
        --m_depth;
        return true;
    }
    bool key(string_t &name) override
    {
        if (!m_keys.add(name)) return fail(QStringLiteral("the reply repeats a key in one object"));
        if (m_depth == 1) m_key = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override
    {
        if (error.isEmpty()) error = QStringLiteral("the reply is not JSON");
        return false;
    }

private:
    QString *envelopeField()
    {
        if (m_key == "status") return &m_model.status;
        if (m_key == "code") return &m_model.code;
        if (m_key == "message") return &m_model.message;
        if (m_key == "path") return &m_model.path;
        if (m_key == "requestId") return &m_model.requestId;
        return nullptr;
    }
    bool open()
    {
        if (m_depth == 1 && envelopeField()) return wrongType();
        if (m_depth >= wire::maxNestingDepth) return fail(QStringLiteral("the reply is nested too deeply"));
        ++m_depth;
        return true;
    }
    // a scalar: null keeps the default, anything but text under an envelope key fails
    bool value(bool notNull)
    {
        if (m_depth == 0) return fail(QStringLiteral("the reply is not a JSON object"));
        if (m_depth == 1 && notNull && envelopeField()) return wrongType();
        return true;
    }
    bool wrongType()
    {
        return fail(QStringLiteral("\"%1\": expected text").arg(QString::fromStdString(m_key)));
    }
    bool fail(const QString &why)
    {
        error = why;
        return false;
    }

    BaseResponseModel &m_model;
    int m_depth = 0;
    std::string m_key;
    wire::RepeatedKeys m_keys;
};

} // namespace

BaseResponseModel BaseResponseModel::fromBody(const QByteArray &body)
{
    BaseResponseModel model;
    EnvelopeReader reader(model);
    if (!json::sax_parse(body.constBegin(), body.constEnd(), &reader))
        throw DecodeError(reader.error.isEmpty() ? QStringLiteral("the reply is not JSON") : reader.error);
    return model;
}

} // namespace ekyc
