/*
 * Holds the specimen card's values as one shared constant and derives from them the district, with
 * one ward and one branch, that the address catalogues take in.
 */
#include "data/specimen_card.h"

namespace sandbox {

const SpecimenCard &specimenCard()
{
    // Designated initialisers must follow the order of the struct's members. The split address
    // fields repeat parts of the residence text, so change them together.
    static const SpecimenCard card{
        .pid = "001090012345",
        .fullName = "NGUYỄN VĂN AN",
        .dob = "01/01/1990",
        .sex = "Nam",
        .nationality = "Việt Nam",
        .placeOfOrigin = "Phường Mẫu, Quận Minh Họa, Hà Nội",
        .placeOfResidence = "Số 1 Đường Ví Dụ, Phường Mẫu, Hà Nội",
        .expiry = "01/01/2040",
        .street = "Số 1 Đường Ví Dụ",
        .ward = "Phường Mẫu",
        .wardCode = "99901",
        .district = "Quận Minh Họa",
        .districtCode = "999",
        .province = "Hà Nội",
        .provinceCode = "01",
        .issueDate = "01/01/2025",
        .issuer = "CỤC TRƯỞNG CỤC CẢNH SÁT QUẢN LÝ HÀNH CHÍNH VỀ TRẬT TỰ XÃ HỘI",
        .nameWithoutMarks = "NGUYEN VAN AN",
    };
    return card;
}

District specimenDistrict()
{
    const SpecimenCard &card = specimenCard();
    // The address reuses the card's names, so it follows a change to them.
    const Branch branch{"Tavrin Minh Họa", "VN1999", "PGD", "2 Đường Ví Dụ, " + card.ward + ", " + card.district + ", "
                                                              + card.province};
    return {card.district, card.districtCode, "Quận", {{card.ward, card.wardCode, "Phường"}}, {branch}};
}

} // namespace sandbox
