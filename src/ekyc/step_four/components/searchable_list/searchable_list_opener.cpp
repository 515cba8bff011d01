/*
 * Shows the searchable list as an overlay and turns the page's result back into an entry. The
 * coroutine owns the controller across the wait, and the returned row is resolved against the rows
 * still filtered by the last query.
 */
#include "step_four/components/searchable_list/searchable_list_opener.h"

#include "navigation/navigator_helper.h"
#include "navigation/route_table.h"
#include "step_four/components/searchable_list/searchable_list_controller.h"

#include <QJSEngine>
#include <memory>

namespace ekyc {
namespace {

struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace

QCoro::Task<std::optional<EKycSearchableListModel>> SearchableListPage::open(QList<EKycSearchableListModel> items)
{
    // deleted after the page, which the navigator has already asked to go
    const std::unique_ptr<SearchableListController, DeleteLater> controller(new SearchableListController(std::move(items)));
    // The controller has no parent, so this keeps the QML engine from garbage-collecting what the
    // unique_ptr owns.
    QJSEngine::setObjectOwnership(controller.get(), QJSEngine::CppOwnership);
    QVariantMap properties;
    properties.insert(QStringLiteral("controller"), QVariant::fromValue(controller.get()));
    const QVariant row =
        co_await m_navigation.showOverlay(RouteTable::screenUrl(QStringLiteral("EKycSearchableList.qml")), properties);
    bool isRow = false;
    const int chosen = row.toInt(&isRow);
    // toInt() yields 0 on failure, so isRow tells that from row 0.
    if (!row.isValid() || !isRow || chosen < 0 || chosen >= controller->count()) co_return std::nullopt;
    co_return controller->entryAt(chosen);
}

} // namespace ekyc
