#include "step_four/cards/ekyc_card_model.h"

#include <QVariantMap>

namespace ekyc {

QVariantList EKycCardModel::blocks() const
{
    QVariantList out;
    for (const DescriptionNew &block : card.descriptionNew)
        out.append(QVariantMap{{QStringLiteral("title"), block.title}, {QStringLiteral("content"), block.content}});
    return out;
}

QList<EKycCardModel> EKycCardModel::fromCatalogue(const QList<EKycCard> &cards)
{
    QList<EKycCardModel> models;
    for (int i = 0; i < cards.size(); ++i) {
        const EKycCard &c = cards.at(i);
        models.append({i, c.title, c.description, c.urlImg, c.cardType, c, {}}); // the address comes with the base address
    }
    return models;
}

} // namespace ekyc
