/*
 * Converts the shared reply envelope from and to JSON through the readEnvelope and writeEnvelope
 * templates.
 */
#include "apis/models/response/base_response_model.h"

namespace ekyc {

BaseResponseModel BaseResponseModel::fromJson(const json &object)
{
    BaseResponseModel model;
    readEnvelope(model, object);
    return model;
}

ojson BaseResponseModel::toJson() const
{
    return writeEnvelope(*this);
}

} // namespace ekyc
