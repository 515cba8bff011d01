#include "endpoint_call.h"

#include "base_response_model.h"
#include "toast_helper.h"

namespace ekyc::endpoint {

void showGeneralError() { ToastHelper::show(errorText); }

bool failMessageShown(const HttpReply &reply)
{
    try {
        return BaseResponseModel::fromBody(reply.bodyBytes).status == QLatin1String("FAIL");
    } catch (const DecodeError &) {
        return false;
    }
}

void requireOk(const HttpReply &reply)
{
    if (reply.statusCode != 200) {
        showGeneralError();
        throw ApiException(errorText);
    }
}

json okBody(const HttpReply &reply)
{
    requireOk(reply);
    return wire::parseObject(reply.bodyBytes);
}

} // namespace ekyc::endpoint
