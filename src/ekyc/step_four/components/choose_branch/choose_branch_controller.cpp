/*
 * Adds the branch and its address to the province and district choice of PlacePicker. start
 * resolves the initial codes, the two hooks swap the branch list after each pick, and branchPicked
 * stores the choice before it signals. The offered list can come from a province or a district,
 * but addresses are looked up in the province's list.
 */
#include "step_four/components/choose_branch/choose_branch_controller.h"

namespace ekyc {
namespace {

// The result points into the given list, so it holds only while that list lives unchanged; null
// means the code is not there.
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
    // The district and branch codes are searched for in all provinces, independently of each other
    // and of the initial province.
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

void ChooseBranchController::chooseBranch()
{
    // start fills no branch list, so a district set by its initial code has its branches fetched
    // here, on first opening.
    if (m_branchItems.isEmpty()) {
        if (const DistrictsInfos *district = m_catalogue.district(m_provinceCode, m_districtCode))
            m_branchItems = ProvinceCatalogue::branchEntries(district->branchInfos);
    }
    openList(m_branchItems, [this](const EKycSearchableListModel &entry) { branchPicked(entry); });
}

// a new province offers the province's own branches
void ChooseBranchController::provinceChanged(const ProvinceInfos *province)
{
    m_branchItems = province ? ProvinceCatalogue::branchEntries(province->branchInfos) : QList<EKycSearchableListModel>();
    clearBranch();
}

void ChooseBranchController::districtChanged(const DistrictsInfos *district)
{
    m_branchItems = district ? ProvinceCatalogue::branchEntries(district->branchInfos) : QList<EKycSearchableListModel>();
    clearBranch();
}

void ChooseBranchController::clearBranch()
{
    // Sends no signal: both hooks run inside a pick of the base class, which emits changed
    // afterwards.
    m_branchName = notChosen;
    m_branchAddress.clear();
    m_branchCode.clear();
}

void ChooseBranchController::branchPicked(const EKycSearchableListModel &entry)
{
    const ProvinceInfos *province = m_catalogue.province(m_provinceCode);
    // The entry may come from the district's list, yet its address is sought among the province's
    // branches; without a match the code and name are still kept.
    const BranchInfos *branch = province ? findBranch(province->branchInfos, entry.code) : nullptr;
    m_branchCode = entry.code;
    m_branchName = entry.name;
    m_branchAddress = branch ? branch->branchAddress : QString();
    emit changed();
    emit branchChosen(entry, m_branchAddress, m_branchName);
}

} // namespace ekyc
