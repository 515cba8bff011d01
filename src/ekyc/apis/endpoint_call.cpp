/*
 * Sorts replies into parsed JSON objects and exceptions; okBody() tests the status before it
 * parses, so an error page with another status yields the general error, not a DecodeError.
 */
#include "apis/endpoint_call.h"

#include "apis/models/response/base_response_model.h"
#include "helpers/toast_helper.h"

namespace ekyc::endpoint {

void showGeneralError(ToastHelper &toasts) { toasts.show(errorText); }

bool failMessageShown(const HttpReply &reply)
{
    try {
        return BaseResponseModel::fromBody(reply.bodyBytes).status == QLatin1String("FAIL");
    } catch (const DecodeError &) {
        // An undecodable body held no message to show, so the caller may add its own toast.
        return false;
    }
}

void requireOk(const HttpReply &reply, ToastHelper &toasts)
{
    if (reply.statusCode != 200) {
        if (!reply.failureShown) showGeneralError(toasts);
        throw ApiException(errorText);
    }
}

json okBody(const HttpReply &reply, ToastHelper &toasts)
{
    requireOk(reply, toasts);
    return wire::parseObject(reply.bodyBytes);
}

} // namespace ekyc::endpoint
