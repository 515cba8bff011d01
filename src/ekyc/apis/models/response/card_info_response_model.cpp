/*
 * Decodes the card catalogue from the top down: the reply hands its data object on, the data reads
 * a list of cards, and each card reads its own description blocks. Errors are treated differently
 * by level, as a bad value in most card fields costs only part of that card. Writing walks the
 * same levels and rebuilds the arrays in list order.
 */
#include "apis/models/response/card_info_response_model.h"

namespace ekyc {

DescriptionNew DescriptionNew::fromJson(const json &object)
{
    DescriptionNew block;
    block.content = wire::textList(object, "content");
    block.title = wire::text(object, "title");
    return block;
}

ojson DescriptionNew::toJson() const
{
    ojson lines = ojson::array();
    for (const auto &line : content) lines.push_back(wire::utf8(line));
    ojson out = ojson::object();
    out["content"] = std::move(lines);
    out["title"] = wire::utf8(title);
    return out;
}

EKycCard EKycCard::fromJson(const json &object)
{
    EKycCard card;
    // Stands outside the try, so a DecodeError from a block leaves this function and ends the
    // reading of the whole reply.
    card.descriptionNew = wire::records<DescriptionNew>(object, "descriptionNew");
    // The order of reads decides what survives a bad value. If "subTitle" is a number, cardType
    // and title are already set, while urlImg and description stay empty.
    try {
        card.cardType = wire::text(object, "cardType");
        card.title = wire::text(object, "title");
        wire::text(object, "subTitle");
        card.urlImg = wire::text(object, "urlImg");
        card.description = wire::anyList(object, "description");
        // These come last, so a wrong type here costs nothing: every kept field has been read.
        for (const char *key : {"subTitleNewCard", "descriptionInfoCard", "subTitleInfoCard", "instructionLink"})
            wire::text(object, key);
    } catch (const DecodeError &) {
        // the rest of this entry keeps its defaults
    }
    return card;
}

ojson EKycCard::toJson() const
{
    ojson blocks = ojson::array();
    for (const auto &block : descriptionNew) blocks.push_back(block.toJson());
    ojson lines = ojson::array();
    // An entry of description may hold something other than text; toString writes it as text, or
    // as "" when it has no text form.
    for (const auto &line : description) lines.push_back(wire::utf8(line.toString()));
    ojson out = ojson::object();
    out["descriptionNew"] = std::move(blocks);
    out["cardType"] = wire::utf8(cardType);
    out["title"] = wire::utf8(title);
    out["urlImg"] = wire::utf8(urlImg);
    out["description"] = std::move(lines);
    return out;
}

CardInfoResponseModel::Data CardInfoResponseModel::Data::fromJson(const json &object)
{
    return {wire::records<EKycCard>(object, "cards")};
}

ojson CardInfoResponseModel::Data::toJson() const
{
    ojson cards = ojson::array();
    for (const auto &card : lstCard) cards.push_back(card.toJson());
    ojson out = ojson::object();
    out["cards"] = std::move(cards);
    return out;
}

CardInfoResponseModel CardInfoResponseModel::fromJson(const json &object)
{
    CardInfoResponseModel model;
    readEnvelope(model, object);
    model.data = Data::fromJson(wire::object(object, "data"));
    return model;
}

ojson CardInfoResponseModel::toJson() const
{
    ojson out = writeEnvelope(*this);
    out["data"] = data.toJson();
    return out;
}

} // namespace ekyc
