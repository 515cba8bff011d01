/*
 * Runs the province and district choice that the address and branch sections build on. A choose
 * method hands its items to openList, a coroutine waits for the list to close, and the pick
 * callback stores the code and name, then calls the subclass hook before any signal goes out.
 * m_isChoosing keeps each picker to one open list at a time.
 */
#include "step_four/components/place_picker.h"

#include "context/module_context.h"

#include <QPointer>

namespace ekyc {
namespace {

// The opener is kept until the list closes, whatever becomes of the picker.
QCoro::Task<void> openAndApply(std::shared_ptr<SearchableListOpener> opener, QPointer<PlacePicker> picker,
                               QList<EKycSearchableListModel> items,
                               std::function<void(const EKycSearchableListModel &)> picked, std::function<void()> closed)
{
    const auto chosen = co_await opener->open(std::move(items));
    // Both callbacks hold a plain pointer to the picker, so neither may run once it is gone.
    if (!picker) co_return;   // the section left the screen while the list was open
    // Runs first, even when nothing was chosen, so m_isChoosing is already false when the pick's
    // listeners are told and they can open the next list.
    closed();
    if (chosen) picked(*chosen);
}

} // namespace

PlacePicker::PlacePicker(QObject *parent)
    : PlacePicker(std::make_shared<SearchableListPage>(ModuleContext::requireCurrent().navigation()), parent)
{
}

void PlacePicker::chooseProvince()
{
    openList(m_provinceItems, [this](const EKycSearchableListModel &entry) { provincePicked(entry); });
}

void PlacePicker::openList(QList<EKycSearchableListModel> items, std::function<void(const EKycSearchableListModel &)> picked)
{
    if (m_isChoosing) return;
    m_isChoosing = true;
    emit changed();
    // The returned task is dropped; QCoro lets the coroutine run on to its end without being
    // awaited.
    openAndApply(m_opener, this, std::move(items), std::move(picked), [this] {
        m_isChoosing = false;
        emit changed();
    });
}

void PlacePicker::startProvinces()
{
    m_provinceItems = m_catalogue.provinceEntries();
    // An initial code the catalogue does not know leaves the province code and name as they were.
    if (const ProvinceInfos *province = m_catalogue.province(m_initialProvinceCode)) {
        m_provinceCode = province->provinceCode;
        m_provinceName = province->provinceName;
    }
}

void PlacePicker::chooseDistrict()
{
    if (m_districtItems.isEmpty()) m_districtItems = ProvinceCatalogue::districtEntries(m_catalogue.province(m_provinceCode));
    openList(m_districtItems, [this](const EKycSearchableListModel &entry) { districtPicked(entry); });
}

void PlacePicker::provincePicked(const EKycSearchableListModel &entry)
{
    // Can be null for a code outside the catalogue, so the hooks must accept null.
    const ProvinceInfos *province = m_catalogue.province(entry.code);
    m_provinceCode = entry.code;
    m_provinceName = entry.name;
    m_districtItems = ProvinceCatalogue::districtEntries(province);
    m_districtName = notChosen;
    m_districtCode.clear();   // no district of the previous province stays behind
    // Called before the signals, so that listeners never see the new province with the old ward or
    // branch.
    provinceChanged(province);
    emit changed();
    emit provinceChosen(entry);
}

void PlacePicker::districtPicked(const EKycSearchableListModel &entry)
{
    m_districtCode = entry.code;
    m_districtName = entry.name;
    districtChanged(m_catalogue.district(m_provinceCode, entry.code));
    emit changed();
    emit districtChosen(entry);
}

} // namespace ekyc
