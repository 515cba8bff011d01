/*
 * Maps the card check's outcome, grouped by cardOutcomeKind, to the text shown under the capture
 * window.
 */
#include "capture/partner_card_messages.h"

#include "capture_common/card_outcomes.h"
#include "helpers/i18n_helper.h"

namespace ekyc {

QString partnerCardMessage(const I18NHelper &i18n, std::optional<ekyc_sdk::CardValidationClass> outcome)
{
    switch (cardOutcomeKind(outcome)) {
    // The outcome is dereferenced without a test, so cardOutcomeKind must not report goodSide for
    // an unset one.
    case CardOutcomeKind::goodSide: return ekyc_sdk::message(*outcome);
    case CardOutcomeKind::noCard:
    case CardOutcomeKind::outOfFrame: return i18n.getString(QStringLiteral("please_bring_id_card_into_frame"));
    case CardOutcomeKind::coveredOrGlare: return i18n.getString(QStringLiteral("avoid_to_cover_id_card"));
    case CardOutcomeKind::wrongSide: return i18n.getString(QStringLiteral("please_use_correct_side_of_id_card"));
    // Leaves the switch for the shared fallback text below.
    case CardOutcomeKind::unknown: break;
    }
    return i18n.getString(QStringLiteral("not_found"));
}

} // namespace ekyc
