#pragma once
#include "apis/models/response/base_response_model.h"

namespace ekyc {

// One titled block of bullet lines of a card's description.
struct DescriptionNew {
    QStringList content;
    QString title;
    static DescriptionNew fromJson(const json &object);
    ojson toJson() const;
};

// One card on offer.
struct EKycCard {
    QList<DescriptionNew> descriptionNew;
    QString cardType;        // the code sent as the chosen card
    QString title;           // the card name shown
    QString urlImg;          // file name of the card picture
    QVariantList description;

    // A value of the wrong type ends this entry's reading without failing the reply: the fields
    // not read yet keep their defaults. "descriptionNew" is read first and does fail the reply.
    static EKycCard fromJson(const json &object);
    ojson toJson() const;
};

// The card catalogue.
struct CardInfoResponseModel {
    struct Data {
        QList<EKycCard> lstCard;   // from "cards", in the order offered
        static Data fromJson(const json &object);
        ojson toJson() const;
    };

    QString status;
    QString code;
    QString message;
    QString path;
    QString requestId;
    Data data;

    static CardInfoResponseModel fromJson(const json &object);
    ojson toJson() const;
};

} // namespace ekyc
