#pragma once
#include "data/catalogue.h"

#include <string>

namespace sandbox {

// The fictitious citizen identity card that the simulated camera shows (its pictures are drawn by
// tools/demo_pictures from tools/demo_pictures/specimen_card.h). The service "reads" this card
// from every ID photo, so what the review screens and step four show matches what the camera
// showed. A test keeps these values and the card's in step.
struct SpecimenCard {
    // front
    std::string pid, fullName, dob, sex, nationality, placeOfOrigin, placeOfResidence, expiry;
    // the place of residence as the service splits it against the address catalogue
    std::string street, ward, wardCode, district, districtCode, province, provinceCode;
    // back
    std::string issueDate, issuer;
    // the name as the machine-readable zone spells it, which the card is embossed with
    std::string nameWithoutMarks;

    std::string gender() const { return sex == "Nữ" ? "1" : "0"; }
};

const SpecimenCard &specimenCard();

// The card's district and ward, which the address catalogues add to its province so that the
// address read from the card can be chosen in the pickers.
District specimenDistrict();

} // namespace sandbox
