/*
 * Reduces a card validator's detailed outcome to the few kinds a capture screen words for the
 * user, by one switch that keeps no state.
 */
#include "capture_common/card_outcomes.h"

namespace ekyc {

CardOutcomeKind cardOutcomeKind(std::optional<ekyc_sdk::CardValidationClass> outcome)
{
    using C = ekyc_sdk::CardValidationClass;
    // This test comes first because reading an empty optional below would be undefined.
    if (!outcome) return CardOutcomeKind::unknown;
    switch (*outcome) {
    case C::invalid_background: return CardOutcomeKind::noCard;
    case C::valid_front_CCCD:
    case C::valid_back_CCCD:
    case C::valid_front_CMND:
    case C::valid_back_CMND:
    case C::valid_front_chip:
    case C::valid_back_chip:
    // Front and back merge here: a valid back gives goodSide even while the front is wanted, so a
    // caller that cares about the side must look at the outcome itself.
    case C::valid_PASSPORT: return CardOutcomeKind::goodSide;
    case C::invalid_hand_cover_CCCD_front:
    case C::invalid_hand_cover_CCCD_back:
    case C::invalid_spotlight_CCCD_front:
    case C::invalid_spotlight_CCCD_back:
    case C::invalid_hand_cover_CMND_front:
    case C::invalid_hand_cover_CMND_back:
    case C::invalid_spotlight_CMND_front:
    case C::invalid_spotlight_CMND_back:
    case C::invalid_spotlight_CHIP_front:
    case C::invalid_spotlight_CHIP_back:
    case C::invalid_hand_cover_CHIP_front:
    case C::invalid_hand_cover_CHIP_back: return CardOutcomeKind::coveredOrGlare;
    case C::invalid_cut_edge_CCCD_front:
    case C::invalid_cut_edge_CCCD_back:
    case C::invalid_cut_edge_CMND_front:
    case C::invalid_cut_edge_CMND_back:
    case C::invalid_cut_edge_CHIP_front:
    case C::invalid_cut_edge_CHIP_back: return CardOutcomeKind::outOfFrame;
    case C::invalid_SIDE: return CardOutcomeKind::wrongSide;
    }
    // Reached by a value that no case lists, which then counts as unknown.
    return CardOutcomeKind::unknown;
}

} // namespace ekyc
