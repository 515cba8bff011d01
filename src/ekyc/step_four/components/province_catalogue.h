#pragma once
#include <QList>
#include <QtQml/qqmlregistration.h>

#include "step_four/components/searchable_list/ekyc_searchable_list_model.h"
#include "apis/models/response/province_response_model.h"

namespace ekyc {

// A province catalogue as the pickers receive it: a cheap, implicitly shared copy of the list
// the step-four state holder loaded, handed through QML as a value.
class ProvinceCatalogue {
    Q_GADGET
    QML_VALUE_TYPE(provinceCatalogue)
    Q_PROPERTY(int size READ size)
public:
    QList<ProvinceInfos> provinces;

    int size() const { return int(provinces.size()); }
    // The province or the district with that code, or null ("" finds nothing).
    const ProvinceInfos *province(const QString &provinceCode) const;
    const DistrictsInfos *district(const QString &provinceCode, const QString &districtCode) const;

    // The list entries, in the catalogue's order.
    QList<EKycSearchableListModel> provinceEntries() const;
    static QList<EKycSearchableListModel> districtEntries(const ProvinceInfos *province);
    static QList<EKycSearchableListModel> wardEntries(const DistrictsInfos *district);
    static QList<EKycSearchableListModel> branchEntries(const QList<BranchInfos> &branches);
};

} // namespace ekyc
