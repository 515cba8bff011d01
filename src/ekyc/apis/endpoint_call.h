#pragma once
#include "apis/http_reply.h"
#include "apis/models/json_fields.h"

#include <QCoroTask>

namespace ekyc {
class ToastHelper;
}

namespace ekyc::endpoint {

inline const QString errorText = QStringLiteral("Đã có lỗi xảy ra vui lòng thử lại sau");

// The endpoint groups' common rule: an HTTP status other than 200 (the synthesized 408 included)
// shows a plain toast (on the module's toasts), unless the client has shown one for it already,
// and fails with an ApiException of the same text;
// a 200 reply is parsed as a JSON object (DecodeError otherwise) for the record's fromJson.
json okBody(const HttpReply &reply, ToastHelper &toasts);
// Only the status rule, for records that read the bytes themselves.
void requireOk(const HttpReply &reply, ToastHelper &toasts);

template <typename Record>
Record decode(const HttpReply &reply, ToastHelper &toasts)
{
    return Record::fromJson(okBody(reply, toasts));
}

// The customer is told of a failed call: errorText as a plain toast, as for a non-200 reply.
void showGeneralError(ToastHelper &toasts);
// Whether the HTTP client has already shown this reply's own message (a "FAIL" envelope).
bool failMessageShown(const HttpReply &reply);

// Waits for one call's reply and reads it. A failure that the client shows nothing for (no
// connection, a refused connection or request, a reply that is not the JSON the record expects)
// also tells the customer, once, with showGeneralError; then the error goes on to the caller.
// A reply whose "FAIL" message was shown adds no second toast; a non-200 reply keeps its own.
template <typename Record>
QCoro::Task<Record> receive(ToastHelper &toasts, QCoro::Task<HttpReply> sending,
                            Record (*read)(const HttpReply &, ToastHelper &) = &decode<Record>)
{
    HttpReply reply;
    try {
        reply = co_await std::move(sending);
    } catch (const TransportError &) {
        showGeneralError(toasts);
        throw;
    } catch (const DecodeError &) {
        showGeneralError(toasts);
        throw;
    }
    try {
        co_return read(reply, toasts);
    } catch (const DecodeError &) {
        if (!failMessageShown(reply)) showGeneralError(toasts);
        throw;
    }
}

} // namespace ekyc::endpoint
