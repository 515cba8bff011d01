#include "base_response_model.h"

namespace ekyc {

BaseResponseModel BaseResponseModel::fromJson(const json &object)
{
    BaseResponseModel model;
    readEnvelope(model, object);
    return model;
}

BaseResponseModel BaseResponseModel::fromBody(const QByteArray &body)
{
    return fromJson(wire::parseObject(body));
}

ojson BaseResponseModel::toJson() const
{
    return writeEnvelope(*this);
}

} // namespace ekyc
