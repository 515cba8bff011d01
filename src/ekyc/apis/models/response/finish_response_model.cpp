/*
 * Decodes the final confirmation reply and writes it as text for handing on. One table of keys and
 * field pointers drives both reading and writing of the data, so the two cannot drift apart. The
 * outer text holds the data as an already dumped string.
 */
#include "apis/models/response/finish_response_model.h"

#include <array>

namespace ekyc {
namespace {

// The data's fields with their keys, in the order they are read and written.
template <typename DataRef>
auto fields(DataRef &d)
{
    // std::array deduces a single element type, so each field listed must be a QString. The
    // pointers lead into d, which must outlive the array. A new field needs an entry here to be
    // read or written at all.
    return std::array{
        std::pair{"code", &d.code}, std::pair{"message", &d.message}, std::pair{"status", &d.status},
        std::pair{"cif", &d.cif}, std::pair{"accountNumber", &d.accountNumber},
        std::pair{"debitCardNumber", &d.debitCardNumber}, std::pair{"zntUserName", &d.zntUserName},
        std::pair{"zntReason", &d.zntReason}, std::pair{"fee", &d.fee},
        std::pair{"registerFATCAStatus", &d.registerFATCAStatus}, std::pair{"updateCifStatus", &d.updateCifStatus},
        std::pair{"zntStatus", &d.zntStatus}, std::pair{"van", &d.van}, std::pair{"holdStatus", &d.holdStatus},
        std::pair{"timeOfHolding", &d.timeOfHolding},
        std::pair{"accountNumberTransactionId", &d.accountNumberTransactionId},
        std::pair{"sessionId", &d.sessionId}, std::pair{"fullName", &d.fullName}, std::pair{"cardName", &d.cardName},
        std::pair{"addressBranch", &d.addressBranch}, std::pair{"addressReceiveCard", &d.addressReceiveCard}};
}

} // namespace

FinishResponseModel::Data FinishResponseModel::Data::fromJson(const json &object)
{
    Data data;
    for (auto [key, field] : fields(data)) *field = wire::text(object, key);
    return data;
}

ojson FinishResponseModel::Data::toJson() const
{
    ojson out = ojson::object();
    // *this is const here, so the same template yields pointers to const QString.
    for (auto [key, field] : fields(*this)) out[key] = wire::utf8(*field);
    return out;
}

QString FinishResponseModel::Data::toJsonString() const
{
    return QString::fromUtf8(wire::dump(toJson()));
}

FinishResponseModel FinishResponseModel::fromJson(const json &object)
{
    FinishResponseModel model;
    readEnvelope(model, object);
    model.data = Data::fromJson(wire::object(object, "data"));
    return model;
}

QString FinishResponseModel::toJsonString() const
{
    ojson out = writeEnvelope(*this);
    // The data is dumped once by itself and again inside the outer object, so its quotes are
    // escaped: {"code":"A"} is written as "{\"code\":\"A\"}". A receiver has to parse twice.
    out["data"] = wire::utf8(data.toJsonString());
    return QString::fromUtf8(wire::dump(out));
}

} // namespace ekyc
