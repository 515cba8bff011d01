#pragma once
#include "apis/http_reply.h"
#include "apis/models/json_fields.h"

namespace ekyc {
class ToastHelper;
}

namespace ekyc::endpoint {

inline const QString errorText = QStringLiteral("Đã có lỗi xảy ra vui lòng thử lại sau");

// The endpoint groups' common rule: an HTTP status other than 200 (the synthesized 408 included)
// shows a plain toast and fails with an ApiException of the same text; a 200 reply is parsed as
// a JSON object (DecodeError otherwise) for the record's fromJson.
json okBody(const HttpReply &reply, ToastHelper &toasts);
// Only the status rule, for records that read the bytes themselves.
void requireOk(const HttpReply &reply, ToastHelper &toasts);

template <typename Record>
Record decode(const HttpReply &reply, ToastHelper &toasts)
{
    return Record::fromJson(okBody(reply, toasts));
}

} // namespace ekyc::endpoint
