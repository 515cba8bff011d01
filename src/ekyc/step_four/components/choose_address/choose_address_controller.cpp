/*
 * Adds the ward to the province and district choice of PlacePicker. start turns the initial codes
 * into names; after that, the base class reports picks through provinceChanged and
 * districtChanged, which keep the ward and its list in step.
 */
#include "step_four/components/choose_address/choose_address_controller.h"

namespace ekyc {

void ChooseAddressController::start()
{
    startProvinces();
    // Without an initial district code the initial ward code is not looked up either.
    if (!m_initialDistrictCode.isEmpty()) {
        // the codes name the place wherever it is in the catalogue
        for (const auto &province : m_catalogue.provinces)
            for (const auto &district : province.districtsInfos) {
                if (district.districtCode == m_initialDistrictCode) {
                    m_districtCode = district.districtCode;
                    m_districtName = district.districtName;
                }
                if (m_initialWardCode.isEmpty()) continue;
                for (const auto &ward : district.wardsInfos)
                    if (ward.wardCode == m_initialWardCode) {
                        m_wardCode = ward.wardCode;
                        m_wardName = ward.wardName;
                    }
            }
    }
    emit changed();
}

void ChooseAddressController::chooseWard()
{
    // The list is empty after start or a new province and is then built from the current codes; a
    // district pick has already filled it.
    if (m_wardItems.isEmpty()) m_wardItems = ProvinceCatalogue::wardEntries(m_catalogue.district(m_provinceCode, m_districtCode));
    openList(m_wardItems, [this](const EKycSearchableListModel &entry) { wardPicked(entry); });
}

void ChooseAddressController::provinceChanged(const ProvinceInfos *)
{
    m_wardName = notChosen;
    m_wardCode.clear();
    m_wardItems.clear();
}

// Sends no signal itself: districtPicked emits changed right after this returns.
void ChooseAddressController::districtChanged(const DistrictsInfos *district)
{
    m_wardItems = ProvinceCatalogue::wardEntries(district);
    m_wardName = notChosen;
    m_wardCode.clear();
}

void ChooseAddressController::wardPicked(const EKycSearchableListModel &entry)
{
    m_wardCode = entry.code;
    m_wardName = entry.name;
    emit changed();
    emit wardChosen(entry);
}

} // namespace ekyc
