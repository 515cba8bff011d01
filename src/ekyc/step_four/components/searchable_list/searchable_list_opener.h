#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

#include "ekyc_searchable_list_model.h"

namespace ekyc {

// Opens the full-screen searchable list over the current screen (outside the routing history)
// and waits for the customer: the chosen entry, or nothing when the customer goes back.
class SearchableListOpener {
public:
    virtual ~SearchableListOpener() = default;
    virtual QCoro::Task<std::optional<EKycSearchableListModel>> open(QList<EKycSearchableListModel> items) = 0;

    // The module's own opener, or the one a test installed.
    static SearchableListOpener &current();
    // Replaces the module's opener until called again with null (tests).
    static void install(SearchableListOpener *opener);
};

} // namespace ekyc
