#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

#include "step_four/components/searchable_list/ekyc_searchable_list_model.h"

namespace ekyc {

class NavigatorHelper;

// Opens a searchable list and waits for the customer: the chosen entry, or nothing when the
// customer goes back.
class SearchableListOpener {
public:
    virtual ~SearchableListOpener() = default;
    virtual QCoro::Task<std::optional<EKycSearchableListModel>> open(QList<EKycSearchableListModel> items) = 0;
};

// The full-screen list page over the module's screens, on the navigator's overlay layer (outside
// the routing history). The page closes itself with the row tapped, or with nothing.
class SearchableListPage : public SearchableListOpener {
public:
    explicit SearchableListPage(NavigatorHelper &navigation) : m_navigation(navigation) {}
    QCoro::Task<std::optional<EKycSearchableListModel>> open(QList<EKycSearchableListModel> items) override;

private:
    NavigatorHelper &m_navigation;
};

} // namespace ekyc
