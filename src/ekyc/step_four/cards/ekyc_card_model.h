#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "apis/models/response/card_info_response_model.h"

namespace ekyc {

// One card as the step 4.2 panels show it, built from the catalogue entry.
class EKycCardModel {
    Q_GADGET
    QML_VALUE_TYPE(eKycCardModel)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString cardName MEMBER cardName)
    Q_PROPERTY(QVariantList cardDescription MEMBER cardDescription)
    Q_PROPERTY(QString cardImage MEMBER cardImage)
    Q_PROPERTY(QString cardType MEMBER cardType)
    // where the picture is served; "" until the service's base address is known
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    // the catalogue entry's titled description blocks: [{title, content: [lines]}]
    Q_PROPERTY(QVariantList blocks READ blocks)

public:
    int index = 0;
    QString cardName;
    QVariantList cardDescription;
    QString cardImage;
    QString cardType;
    EKycCard card;
    QString imageUrl;

    QVariantList blocks() const;
    bool operator==(const EKycCardModel &other) const
    {
        return index == other.index && cardType == other.cardType && cardName == other.cardName &&
               cardImage == other.cardImage && imageUrl == other.imageUrl;
    }

    // The chooser shows each card whole (picture, description) on a page of a phone: a bank offers
    // a handful, and a catalogue of thousands would only stall the screen. The first ones are offered.
    static constexpr qsizetype maxOffered = 20;

    // One model per catalogue entry, in catalogue order, at most maxOffered.
    static QList<EKycCardModel> fromCatalogue(const QList<EKycCard> &cards);
};

} // namespace ekyc
