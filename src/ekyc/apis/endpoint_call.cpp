#include "endpoint_call.h"

#include "toast_helper.h"

namespace ekyc::endpoint {

json okBody(const HttpReply &reply)
{
    if (reply.statusCode != 200) {
        ToastHelper::show(errorText);
        throw ApiException(errorText);
    }
    return wire::parseObject(reply.bodyBytes);
}

} // namespace ekyc::endpoint
