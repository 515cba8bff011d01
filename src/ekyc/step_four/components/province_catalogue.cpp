#include "province_catalogue.h"

namespace ekyc {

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

QList<EKycSearchableListModel> ProvinceCatalogue::provinceEntries() const
{
    QList<EKycSearchableListModel> entries;
    entries.reserve(provinces.size());
    for (const auto &p : provinces) entries.append(EKycSearchableListModel::of(p.provinceCode, p.provinceName));
    return entries;
}

QList<EKycSearchableListModel> ProvinceCatalogue::districtEntries(const ProvinceInfos *province)
{
    QList<EKycSearchableListModel> entries;
    if (!province) return entries;
    entries.reserve(province->districtsInfos.size());
    for (const auto &d : province->districtsInfos) entries.append(EKycSearchableListModel::of(d.districtCode, d.districtName));
    return entries;
}

QList<EKycSearchableListModel> ProvinceCatalogue::wardEntries(const DistrictsInfos *district)
{
    QList<EKycSearchableListModel> entries;
    if (!district) return entries;
    entries.reserve(district->wardsInfos.size());
    for (const auto &w : district->wardsInfos) entries.append(EKycSearchableListModel::of(w.wardCode, w.wardName));
    return entries;
}

QList<EKycSearchableListModel> ProvinceCatalogue::branchEntries(const QList<BranchInfos> &branches)
{
    QList<EKycSearchableListModel> entries;
    entries.reserve(branches.size());
    for (const auto &b : branches) entries.append(EKycSearchableListModel::of(b.branchCode, b.branchName));
    return entries;
}

} // namespace ekyc
