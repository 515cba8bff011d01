#include "apis/endpoint_call.h"

#include "helpers/toast_helper.h"

namespace ekyc::endpoint {

void requireOk(const HttpReply &reply, ToastHelper &toasts)
{
    if (reply.statusCode != 200) {
        toasts.show(errorText);
        throw ApiException(errorText);
    }
}

json okBody(const HttpReply &reply, ToastHelper &toasts)
{
    requireOk(reply, toasts);
    return wire::parseObject(reply.bodyBytes);
}

} // namespace ekyc::endpoint
