/*
 * Turns catalogue entries into the card values that QML shows, and their description blocks into
 * maps that QML can read by key.
 */
#include "step_four/cards/ekyc_card_model.h"

#include "helpers/console.h"
#include "helpers/outside_text.h"

#include <algorithm>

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
    // A catalogue of 25 cards gives 20 models and a console line; one of 20 or fewer gives them
    // all, silently.
    const qsizetype offered = std::min<qsizetype>(cards.size(), maxOffered);
    if (offered < cards.size())
        console(QStringLiteral("Cards: %1 in the catalogue, the first %2 offered").arg(cards.size()).arg(offered));
    for (int i = 0; i < offered; ++i) {
        // index is the position in the catalogue; imageUrl starts empty.
        const EKycCard &c = cards.at(i);
        // the address comes with the base address; a title is laid out whole, so it is bounded
        models.append({i, boundedText(c.title), c.description, c.urlImg, c.cardType, c, {}});
    }
    return models;
}

} // namespace ekyc
