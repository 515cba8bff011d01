#include "apis/endpoint_call.h"

#include "helpers/toast_helper.h"

namespace ekyc::endpoint {

void requireOk(const HttpReply &reply)
{
    if (reply.statusCode != 200) {
        ToastHelper::show(errorText);
        throw ApiException(errorText);
    }
}

json okBody(const HttpReply &reply)
{
    requireOk(reply);
    return wire::parseObject(reply.bodyBytes);
}

} // namespace ekyc::endpoint
