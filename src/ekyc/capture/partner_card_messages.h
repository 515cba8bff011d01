#pragma once
#include <QString>
#include <optional>

#include "card_validation_class.h"

namespace ekyc {

class I18NHelper;

// The message under a partner capture window when the card check refuses the picture, in the
// host's language: "please_bring_id_card_into_frame" for no card or a cut edge,
// "avoid_to_cover_id_card" for a covered card or glare, "please_use_correct_side_of_id_card" for
// the wrong side, "not_found" for anything else; a valid side keeps its own fixed text.
QString partnerCardMessage(const I18NHelper &i18n, std::optional<ekyc_sdk::CardValidationClass> outcome);

} // namespace ekyc
