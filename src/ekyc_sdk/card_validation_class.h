#pragma once
#include <QString>
#include <optional>

namespace ekyc_sdk {

// The card classifier's outcome: output index i is the i-th value (0–25); invalid_SIDE is made
// by the validator for a good card side that the current step does not expect.
enum class CardValidationClass {
    invalid_background,
    valid_front_CCCD,
    valid_back_CCCD,
    valid_front_CMND,
    valid_back_CMND,
    invalid_hand_cover_CCCD_front,
    invalid_hand_cover_CCCD_back,
    invalid_cut_edge_CCCD_front,
    invalid_cut_edge_CCCD_back,
    invalid_spotlight_CCCD_front,
    invalid_spotlight_CCCD_back,
    invalid_hand_cover_CMND_front,
    invalid_hand_cover_CMND_back,
    invalid_cut_edge_CMND_front,
    invalid_cut_edge_CMND_back,
    invalid_spotlight_CMND_front,
    invalid_spotlight_CMND_back,
    valid_front_chip,
    valid_back_chip,
    invalid_spotlight_CHIP_front,
    invalid_spotlight_CHIP_back,
    invalid_hand_cover_CHIP_front,
    invalid_hand_cover_CHIP_back,
    invalid_cut_edge_CHIP_front,
    invalid_cut_edge_CHIP_back,
    valid_PASSPORT,
    invalid_SIDE,
};

constexpr int kCardModelClassCount = 26; // every value but invalid_SIDE

// The value at a model output index; std::nullopt outside 0–25.
std::optional<CardValidationClass> cardValidationClassAt(int index);
QString message(CardValidationClass value);
QString name(CardValidationClass value); // "valid_front_CCCD", …

} // namespace ekyc_sdk
