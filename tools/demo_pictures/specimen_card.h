#pragma once
#include <string_view>

// The fictitious holder of the demo ID card (a chip citizen identity card, "MẪU / SPECIMEN"),
// printed on both sides of the card in the camera scenes and the demo pictures. Everything the
// card shows comes from here, so a reading of the card (the sandbox's OCR replies, a test) can be
// compared with these values. Texts are UTF-8; dates are dd/mm/yyyy as printed.
namespace demo_pictures::specimen_card {

inline constexpr std::string_view idNumber = "001090012345";
inline constexpr std::string_view fullName = "NGUYỄN VĂN AN";
inline constexpr std::string_view dateOfBirth = "01/01/1990";
inline constexpr std::string_view sex = "Nam";
inline constexpr std::string_view nationality = "Việt Nam";
inline constexpr std::string_view placeOfOrigin = "Phường Mẫu, Quận Minh Họa, Hà Nội";
inline constexpr std::string_view placeOfResidence = "Số 1 Đường Ví Dụ, Phường Mẫu, Hà Nội";
inline constexpr std::string_view dateOfExpiry = "01/01/2040";
inline constexpr std::string_view personalIdentification = "Nốt ruồi C:1cm dưới sau đuôi mắt trái";
inline constexpr std::string_view dateOfIssue = "01/01/2025";
inline constexpr std::string_view issuedBy = "CỤC TRƯỞNG CỤC CẢNH SÁT QUẢN LÝ HÀNH CHÍNH VỀ TRẬT TỰ XÃ HỘI";
inline constexpr std::string_view signedBy = "Trần Văn Minh Họa";

// The same holder as the machine-readable zone spells it (ICAO 9303, three lines of 30).
inline constexpr std::string_view mrzSurname = "NGUYEN";
inline constexpr std::string_view mrzGivenNames = "VAN AN";
inline constexpr char mrzSex = 'M';

} // namespace demo_pictures::specimen_card
