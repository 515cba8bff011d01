#include "choose_address_controller.h"

namespace ekyc {

void ChooseAddressController::start()
{
    startProvinces();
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

void ChooseAddressController::chooseDistrict()
{
    fillDistrictItems();
    openList(m_districtItems, [this](const EKycSearchableListModel &entry) { districtPicked(entry); });
}

void ChooseAddressController::chooseWard()
{
    if (m_wardItems.isEmpty()) m_wardItems = ProvinceCatalogue::wardEntries(m_catalogue.district(m_provinceCode, m_districtCode));
    openList(m_wardItems, [this](const EKycSearchableListModel &entry) { wardPicked(entry); });
}

void ChooseAddressController::provincePicked(const EKycSearchableListModel &entry)
{
    m_districtItems = ProvinceCatalogue::districtEntries(m_catalogue.province(entry.code));
    m_provinceCode = entry.code;
    m_provinceName = entry.name;
    m_districtName = notChosen;
    m_wardName = notChosen;
    m_districtCode.clear();
    m_wardCode.clear();
    m_wardItems.clear();
    emit changed();
    emit provinceChosen(entry);
}

void ChooseAddressController::districtPicked(const EKycSearchableListModel &entry)
{
    m_districtCode = entry.code;
    m_wardItems = ProvinceCatalogue::wardEntries(m_catalogue.district(m_provinceCode, entry.code));
    m_districtName = entry.name;
    m_wardName = notChosen;
    m_wardCode.clear();
    emit changed();
    emit districtChosen(entry);
}

void ChooseAddressController::wardPicked(const EKycSearchableListModel &entry)
{
    m_wardCode = entry.code;
    m_wardName = entry.name;
    emit changed();
    emit wardChosen(entry);
}

} // namespace ekyc
