#include "searchable_list_opener.h"

#include "navigator_helper.h"
#include "route_table.h"
#include "searchable_list_controller.h"

#include <QJSEngine>
#include <memory>

namespace ekyc {
namespace {

// The list page on the navigator's overlay layer. The page closes itself with the row tapped
// (ModuleNavigator.dismissTop(row)), or with nothing when the customer goes back.
class PageOpener : public SearchableListOpener {
    struct Later {
        void operator()(QObject *object) const { object->deleteLater(); }
    };

public:
    QCoro::Task<std::optional<EKycSearchableListModel>> open(QList<EKycSearchableListModel> items) override
    {
        // deleted after the page, which the navigator has already asked to go
        const std::unique_ptr<SearchableListController, Later> controller(new SearchableListController(std::move(items)));
        QJSEngine::setObjectOwnership(controller.get(), QJSEngine::CppOwnership);
        QVariantMap properties;
        properties.insert(QStringLiteral("controller"), QVariant::fromValue(controller.get()));
        const QVariant row =
            co_await NavigatorHelper::showOverlay(RouteTable::screenUrl(QStringLiteral("EKycSearchableList.qml")), properties);
        bool isRow = false;
        const int chosen = row.toInt(&isRow);
        if (!row.isValid() || !isRow || chosen < 0 || chosen >= controller->count()) co_return std::nullopt;
        co_return controller->entryAt(chosen);
    }
};

SearchableListOpener *g_installed = nullptr;

} // namespace

SearchableListOpener &SearchableListOpener::current()
{
    static PageOpener module;
    return g_installed ? *g_installed : module;
}

void SearchableListOpener::install(SearchableListOpener *opener) { g_installed = opener; }

} // namespace ekyc
