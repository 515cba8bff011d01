/*
 * Looks up provinces and districts by code with linear scans, and turns catalogue records into
 * searchable-list entries. A district lookup resolves its province first, so a district code
 * counts only within that province. The list builders share one template that takes the code and
 * name fields as member pointers, so an entry's position equals its record's position.
 */
#include "step_four/components/province_catalogue.h"

namespace ekyc {

// The result points into the catalogue's list, so it must not be kept once that list is changed or
// destroyed.
const ProvinceInfos *ProvinceCatalogue::province(const QString &provinceCode) const
{
    if (provinceCode.isEmpty()) return nullptr;
    for (const auto &candidate : provinces)
        if (candidate.provinceCode == provinceCode) return &candidate;
    return nullptr;
}

const DistrictsInfos *ProvinceCatalogue::district(const QString &provinceCode, const QString &districtCode) const
{
    const ProvinceInfos *owner = province(provinceCode);
    if (!owner || districtCode.isEmpty()) return nullptr;
    for (const auto &candidate : owner->districtsInfos)
        if (candidate.districtCode == districtCode) return &candidate;
    return nullptr;
}

namespace {

// One entry per record, in the list's order.
template <class Record>
QList<EKycSearchableListModel> entries(const QList<Record> &records, QString Record::*code, QString Record::*name)
{
    QList<EKycSearchableListModel> out;
    out.reserve(records.size());
    for (const Record &record : records) out.append(EKycSearchableListModel::of(record.*code, record.*name));
    return out;
}

} // namespace

QList<EKycSearchableListModel> ProvinceCatalogue::provinceEntries() const
{
    return entries(provinces, &ProvinceInfos::provinceCode, &ProvinceInfos::provinceName);
}

QList<EKycSearchableListModel> ProvinceCatalogue::districtEntries(const ProvinceInfos *province)
{
    // Null gives an empty list, so the result of a failed lookup can be passed straight in.
    if (!province) return {};
    return entries(province->districtsInfos, &DistrictsInfos::districtCode, &DistrictsInfos::districtName);
}

QList<EKycSearchableListModel> ProvinceCatalogue::wardEntries(const DistrictsInfos *district)
{
    if (!district) return {};
    return entries(district->wardsInfos, &WardsInfos::wardCode, &WardsInfos::wardName);
}

QList<EKycSearchableListModel> ProvinceCatalogue::branchEntries(const QList<BranchInfos> &branches)
{
    return entries(branches, &BranchInfos::branchCode, &BranchInfos::branchName);
}

} // namespace ekyc
