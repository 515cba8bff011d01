#include "choose_branch_controller.h"

namespace ekyc {
namespace {

const BranchInfos *findBranch(const QList<BranchInfos> &branches, const QString &code)
{
    for (const auto &branch : branches)
        if (branch.branchCode == code) return &branch;
    return nullptr;
}

} // namespace

void ChooseBranchController::start()
{
    startProvinces();
    for (const auto &province : m_catalogue.provinces) {
        if (!m_initialDistrictCode.isEmpty())
            for (const auto &district : province.districtsInfos)
                if (district.districtCode == m_initialDistrictCode) {
                    m_districtCode = district.districtCode;
                    m_districtName = district.districtName;
                }
        if (m_initialBranchCode.isEmpty()) continue;
        if (const BranchInfos *branch = findBranch(province.branchInfos, m_initialBranchCode)) {
            m_branchCode = branch->branchCode;
            m_branchName = branch->branchName;
            m_branchAddress = branch->branchAddress;
        }
    }
    emit changed();
}

void ChooseBranchController::chooseDistrict()
{
    fillDistrictItems();
    openList(m_districtItems, [this](const EKycSearchableListModel &entry) { districtPicked(entry); });
}

void ChooseBranchController::chooseBranch()
{
    if (m_branchItems.isEmpty()) {
        if (const DistrictsInfos *district = m_catalogue.district(m_provinceCode, m_districtCode))
            m_branchItems = ProvinceCatalogue::branchEntries(district->branchInfos);
    }
    openList(m_branchItems, [this](const EKycSearchableListModel &entry) { branchPicked(entry); });
}

void ChooseBranchController::provincePicked(const EKycSearchableListModel &entry)
{
    const ProvinceInfos *province = m_catalogue.province(entry.code);
    m_provinceCode = entry.code;
    m_districtItems = ProvinceCatalogue::districtEntries(province);
    m_branchItems = province ? ProvinceCatalogue::branchEntries(province->branchInfos) : QList<EKycSearchableListModel>();
    m_provinceName = entry.name;
    m_districtName = notChosen;
    m_branchName = notChosen;
    m_branchAddress.clear();
    m_districtCode.clear();
    m_branchCode.clear();
    emit changed();
    emit provinceChosen(entry);
}

void ChooseBranchController::districtPicked(const EKycSearchableListModel &entry)
{
    m_districtCode = entry.code;
    const DistrictsInfos *district = m_catalogue.district(m_provinceCode, entry.code);
    m_branchItems = district ? ProvinceCatalogue::branchEntries(district->branchInfos) : QList<EKycSearchableListModel>();
    m_districtName = entry.name;
    m_branchName = notChosen;
    m_branchAddress.clear();
    m_branchCode.clear();
    emit changed();
    emit districtChosen(entry);
}

void ChooseBranchController::branchPicked(const EKycSearchableListModel &entry)
{
    const ProvinceInfos *province = m_catalogue.province(m_provinceCode);
    const BranchInfos *branch = province ? findBranch(province->branchInfos, entry.code) : nullptr;
    m_branchCode = entry.code;
    m_branchName = entry.name;
    m_branchAddress = branch ? branch->branchAddress : QString();
    emit changed();
    emit branchChosen(entry, m_branchAddress, m_branchName);
}

} // namespace ekyc
