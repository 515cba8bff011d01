// Every reply record of the service client, decoded from arbitrary bytes.
// - The two streaming readers (the envelope every call checks, the province catalogue) read
//   straight from the bytes; the tree readers are their oracle: both accept with the same
//   record, or both refuse.
// - Every record that decodes writes itself back (toJson) into a text that decodes to the same
//   record again.
// - The only failure a reader may raise is DecodeError; anything else escapes and is a crash.
#include "fuzz_check.h"

#include "apis/models/response/base_response_model.h"
#include "apis/models/response/card_info_response_model.h"
#include "apis/models/response/dao_response_model.h"
#include "apis/models/response/finish_response_model.h"
#include "apis/models/response/lead_info_response_model.h"
#include "apis/models/response/lead_info_response_model_41.h"
#include "apis/models/response/province_response_model.h"
#include "apis/models/response/search_special_account_response_model.h"
#include "apis/models/response/select_account_response_model.h"
#include "apis/models/response/step_one_confirm_otp_response_model.h"
#include "apis/models/response/step_one_response_model.h"

#include <cstdint>
#include <optional>
#include <string>

using namespace ekyc;

namespace {

template <typename Read>
std::optional<std::string> attempt(Read read)
{
    try {
        return read();
    } catch (const DecodeError &) {
        return std::nullopt;
    }
}

QByteArray bytesOf(const std::string &text) { return QByteArray(text.data(), qsizetype(text.size())); }

// The record written back and decoded again is the record it was.
template <typename Record>
void checkRoundTrip(const std::optional<json> &tree, const char *name)
{
    if (!tree) return;
    const auto first = attempt([&] { return Record::fromJson(*tree).toJson().dump(); });
    if (!first) return;
    const auto second = attempt([&] { return Record::fromJson(wire::parseObject(bytesOf(*first))).toJson().dump(); });
    FUZZ_CHECK(second == first, name);
}

void checkFinishRoundTrip(const std::optional<json> &tree)
{
    if (!tree) return;
    const auto model = attempt([&] { return FinishResponseModel::fromJson(*tree).toJsonString().toStdString(); });
    if (!model) return;
    // "data" is the data's own JSON text inside a string: it decodes on its own.
    const json written = wire::parseObject(bytesOf(*model));
    const std::string dataText = written.at("data").get<std::string>();
    const auto again = attempt([&] {
        return FinishResponseModel::Data::fromJson(wire::parseObject(bytesOf(dataText))).toJsonString().toStdString();
    });
    FUZZ_CHECK(again == dataText, "FinishResponseModel data");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<json> tree = [&]() -> std::optional<json> {
        try {
            return wire::parseObject(body);
        } catch (const DecodeError &) {
            return std::nullopt;
        }
    }();

    // the streaming readers against the tree readers
    const auto envelopeStreamed = attempt([&] { return BaseResponseModel::fromBody(body).toJson().dump(); });
    const auto envelopeTree = attempt([&]() -> std::string {
        if (!tree) throw DecodeError(QStringLiteral("not an object"));
        return BaseResponseModel::fromJson(*tree).toJson().dump();
    });
    FUZZ_CHECK(envelopeStreamed == envelopeTree, "the envelope's streaming and tree readers disagree");

    const auto catalogueStreamed = attempt([&] { return ProvinceResponseModel::fromBody(body).toJson().dump(); });
    const auto catalogueTree = attempt([&]() -> std::string {
        if (!tree) throw DecodeError(QStringLiteral("not an object"));
        return ProvinceResponseModel::fromJson(*tree).toJson().dump();
    });
    FUZZ_CHECK(catalogueStreamed == catalogueTree, "the catalogue's streaming and tree readers disagree");

    // every record: decodes or refuses, and writes back what it read
    checkRoundTrip<BaseResponseModel>(tree, "BaseResponseModel");
    checkRoundTrip<ProvinceResponseModel>(tree, "ProvinceResponseModel");
    checkRoundTrip<StepOneResponseModel>(tree, "StepOneResponseModel");
    checkRoundTrip<StepOneConfirmOTPResponseModel>(tree, "StepOneConfirmOTPResponseModel");
    checkRoundTrip<SearchSpecialAccountResponseModel>(tree, "SearchSpecialAccountResponseModel");
    checkRoundTrip<SelectAccountResponseModel>(tree, "SelectAccountResponseModel");
    checkRoundTrip<StepTwoUnSelectSpecialAccountResponseModal>(tree, "StepTwoUnSelectSpecialAccountResponseModal");
    checkRoundTrip<LeadInfoResponseModel41>(tree, "LeadInfoResponseModel41");
    checkRoundTrip<LeadInfoResponseModel>(tree, "LeadInfoResponseModel");
    checkRoundTrip<DAOResponseModel>(tree, "DAOResponseModel");
    checkRoundTrip<CardInfoResponseModel>(tree, "CardInfoResponseModel");
    checkFinishRoundTrip(tree);
    return 0;
}
