/*
 * Converts the special-number reply between JSON and a separate list member for each length group.
 * Data::slot is the one place that ties a group number to its member; fromJson writes through it,
 * and toJson reads through group, which uses it too. The outer fromJson demands the five envelope
 * texts before it turns to the groups.
 */
#include "apis/models/response/search_special_account_response_model.h"

namespace ekyc {

SearchSpecialAccountResponseModel::DataItem SearchSpecialAccountResponseModel::DataItem::fromJson(const json &object)
{
    DataItem item;
    item.account = wire::text(object, "account");
    item.onlineFeeAmount = wire::text(object, "onlineFeeAmount");
    item.offlineFeeAmount = wire::text(object, "offlineFeeAmount");
    item.feeCurrency = wire::text(object, "feeCurrency");
    item.vatAmount = wire::number(object, "vatAmount", 0.0);
    item.vipCode = wire::text(object, "vipCode");
    return item;
}

ojson SearchSpecialAccountResponseModel::DataItem::toJson() const
{
    ojson out = ojson::object();
    out["account"] = wire::utf8(account);
    out["onlineFeeAmount"] = wire::utf8(onlineFeeAmount);
    out["offlineFeeAmount"] = wire::utf8(offlineFeeAmount);
    out["feeCurrency"] = wire::utf8(feeCurrency);
    out["vatAmount"] = vatAmount;
    out["vipCode"] = wire::utf8(vipCode);
    return out;
}

// Gives null outside the range, so callers must test the result or stay within it. The pointer
// leads into this Data object and is good only as long as the object lives.
QList<SearchSpecialAccountResponseModel::DataItem> *SearchSpecialAccountResponseModel::Data::slot(int n)
{
    // The order must follow the group numbers, because the index is n - firstGroup: 3 gives index
    // 0 (vip3) and 15 gives 12 (vip15). The size is 15 - 3 + 1 = 13 and must change along with the
    // range.
    std::array<QList<DataItem> *, 13> lists{&vip3, &vip4, &vip5, &vip6, &vip7, &vip8, &vip9,
                                            &vip10, &vip11, &vip12, &vip13, &vip14, &vip15};
    return n >= firstGroup && n <= lastGroup ? lists[std::size_t(n - firstGroup)] : nullptr;
}

const QList<SearchSpecialAccountResponseModel::DataItem> &SearchSpecialAccountResponseModel::Data::group(int n) const
{
    // Static, so that the returned reference outlives the call; group(2) and group(16) both return
    // this list.
    static const QList<DataItem> none;
    // Lets the const read share slot, which changes nothing itself; the list goes back to the
    // caller as const.
    auto *self = const_cast<Data *>(this);
    const auto *list = self->slot(n);
    return list ? *list : none;
}

SearchSpecialAccountResponseModel::Data SearchSpecialAccountResponseModel::Data::fromJson(const json &object)
{
    Data data;
    for (int n = firstGroup; n <= lastGroup; ++n) {
        // Needs no null test, since the loop stays within the range that slot covers.
        const std::string key = "vip" + std::to_string(n);
        *data.slot(n) = wire::records<DataItem>(object, key.c_str());
    }
    return data;
}

ojson SearchSpecialAccountResponseModel::Data::toJson() const
{
    ojson out = ojson::object();
    for (int n = firstGroup; n <= lastGroup; ++n) {
        ojson list = ojson::array();
        for (const auto &item : group(n)) list.push_back(item.toJson());
        // Written for each group in the range, so a group without numbers appears as an empty
        // array.
        out["vip" + std::to_string(n)] = std::move(list);
    }
    return out;
}

SearchSpecialAccountResponseModel SearchSpecialAccountResponseModel::fromJson(const json &object)
{
    SearchSpecialAccountResponseModel model;
    model.status = wire::requiredText(object, "status");
    model.code = wire::requiredText(object, "code");
    model.message = wire::requiredText(object, "message");
    model.path = wire::requiredText(object, "path");
    model.requestId = wire::requiredText(object, "requestId");
    model.data = Data::fromJson(wire::object(object, "data"));
    return model;
}

ojson SearchSpecialAccountResponseModel::toJson() const
{
    ojson out = ojson::object();
    out["status"] = wire::utf8(status);
    out["code"] = wire::utf8(code);
    out["message"] = wire::utf8(message);
    out["path"] = wire::utf8(path);
    out["requestId"] = wire::utf8(requestId);
    out["data"] = data.toJson();
    return out;
}

} // namespace ekyc
