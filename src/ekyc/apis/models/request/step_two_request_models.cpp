/*
 * Builds the bodies for searching and reserving an account number; isPhone goes out as a JSON
 * boolean, the other values as texts.
 */
#include "apis/models/request/step_two_request_models.h"

namespace ekyc {

QByteArray SearchSpecialAccountRequestModel::toJson() const
{
    ojson out = ojson::object();
    out["range"] = wire::utf8(range);
    out["suffix"] = wire::utf8(suffix);
    out["isPhone"] = isPhone;
    return wire::dump(out);
}

QByteArray SelectSpecialAccountRequestModel::toJson() const
{
    ojson out = ojson::object();
    out["accountNumber"] = wire::utf8(accountNumber);
    out["isPhone"] = isPhone;
    return wire::dump(out);
}

} // namespace ekyc
