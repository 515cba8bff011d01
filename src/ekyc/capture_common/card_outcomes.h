#pragma once
#include <QString>
#include <optional>

#include "card_validation_class.h"

namespace ekyc {

// The side of the ID card a capture screen is about.
enum class CardSide { front, back };

// What a card validator's outcome means to a capture screen; each screen words it its own way.
enum class CardOutcomeKind {
    noCard,           // invalid_background
    goodSide,         // a valid side or a passport (shown with its own text)
    coveredOrGlare,   // the hand-cover and spotlight outcomes
    outOfFrame,       // the cut-edge outcomes
    wrongSide,        // invalid_SIDE
    unknown,          // anything else (no outcome at all)
};

CardOutcomeKind cardOutcomeKind(std::optional<ekyc_sdk::CardValidationClass> outcome);

} // namespace ekyc
