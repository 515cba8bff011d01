/*
 * Holds the text side of the card classes: one table, indexed by the enum's value, gives both the
 * identifier and the Vietnamese message for the user. A model output index is turned into a class
 * first, with a range check, and the class then selects its row.
 */
#include "card_validation_class.h"

#include <array>

namespace ekyc_sdk {

namespace {

// One table row; both pointers refer to string literals, so rows own nothing.
struct Entry {
    const char *name;
    const char *message;
};

constexpr const char *inWindow = "Hãy đặt thẻ bên trong khung chụp";
constexpr const char *glareOrCover = "Tránh để thẻ bị chói sáng hoặc che khuất thông tin";

// Rows follow the enum's order exactly, since the value is the index: valid_front_chip is 17 and
// so is its row. A class inserted in one place and not the other would shift the names and
// messages after it. There are 27 rows, the model's 26 classes and invalid_SIDE.
constexpr std::array<Entry, 27> entries{{
    {"invalid_background", inWindow},
    {"valid_front_CCCD", "Mặt trước CCCD hợp lệ"},
    {"valid_back_CCCD", "Mặt sau CCCD hợp lệ"},
    {"valid_front_CMND", "Mặt trước CMND hợp lệ"},
    {"valid_back_CMND", "Mặt sau CMND hợp lệ"},
    {"invalid_hand_cover_CCCD_front", glareOrCover},
    {"invalid_hand_cover_CCCD_back", glareOrCover},
    {"invalid_cut_edge_CCCD_front", inWindow},
    {"invalid_cut_edge_CCCD_back", inWindow},
    {"invalid_spotlight_CCCD_front", glareOrCover},
    {"invalid_spotlight_CCCD_back", glareOrCover},
    {"invalid_hand_cover_CMND_front", glareOrCover},
    {"invalid_hand_cover_CMND_back", glareOrCover},
    {"invalid_cut_edge_CMND_front", inWindow},
    {"invalid_cut_edge_CMND_back", inWindow},
    {"invalid_spotlight_CMND_front", glareOrCover},
    {"invalid_spotlight_CMND_back", glareOrCover},
    {"valid_front_chip", "Mặt trước CCCD găn chíp hợp lệ"},
    {"valid_back_chip", "Mặt sau CCCD găn chíp hợp lệ"},
    {"invalid_spotlight_CHIP_front", glareOrCover},
    {"invalid_spotlight_CHIP_back", glareOrCover},
    {"invalid_hand_cover_CHIP_front", glareOrCover},
    {"invalid_hand_cover_CHIP_back", glareOrCover},
    {"invalid_cut_edge_CHIP_front", inWindow},
    {"invalid_cut_edge_CHIP_back", inWindow},
    {"valid_PASSPORT", "Hộ chiếu hợp lệ"},
    {"invalid_SIDE", "Hãy sử dụng đúng mặt thẻ"},
}};

} // namespace

std::optional<CardValidationClass> cardValidationClassAt(int index)
{
    // Index 26 is refused although the enum has that value, so a model output cannot become
    // invalid_SIDE.
    if (index < 0 || index >= kCardModelClassCount)
        return std::nullopt;
    return static_cast<CardValidationClass>(index);
}

QString message(CardValidationClass value)
{
    // Indexes without a range check, so the value has to be one of the enumerators. The messages
    // hold accented letters and need UTF-8; the identifiers are plain ASCII.
    return QString::fromUtf8(entries[static_cast<std::size_t>(value)].message);
}

QString name(CardValidationClass value)
{
    return QString::fromLatin1(entries[static_cast<std::size_t>(value)].name);
}

} // namespace ekyc_sdk
