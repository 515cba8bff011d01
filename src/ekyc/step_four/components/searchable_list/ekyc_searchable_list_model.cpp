/*
 * Builds a list entry from a code and a name, deriving the diacritic-free name with
 * foldVietnamese.
 */
#include "step_four/components/searchable_list/ekyc_searchable_list_model.h"

#include "step_four/components/searchable_list/vietnamese_text.h"

namespace ekyc {

EKycSearchableListModel EKycSearchableListModel::of(const QString &code, const QString &name)
{
    return {code, name, foldVietnamese(name)};
}

} // namespace ekyc
