/*
 * Serves the rows of a searchable list and narrows them as the query changes. The entries
 * themselves stay put: the constructor prepares lower-case comparison keys beside them, and
 * m_filtered holds the positions now shown. A model row is therefore an index into m_filtered,
 * whose value indexes both m_items and m_keys.
 */
#include "step_four/components/searchable_list/searchable_list_controller.h"

#include "step_four/components/searchable_list/vietnamese_text.h"

namespace ekyc {

SearchableListController::SearchableListController(QList<EKycSearchableListModel> items, QObject *parent)
    : QAbstractListModel(parent), m_items(std::move(items))
{
    m_keys.reserve(m_items.size());
    m_filtered.reserve(m_items.size());
    for (const auto &item : std::as_const(m_items)) {
        m_keys.push_back({item.nameWithoutDiacritics.toLower(), searchKey(item.name), item.code.toLower()});
        // The size before the append is the next position, so the list starts as 0, 1, 2 and so
        // on, showing every entry.
        m_filtered.append(int(m_filtered.size()));
    }
}

int SearchableListController::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : int(m_filtered.size());
}

QVariant SearchableListController::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filtered.size()) return {};
    const auto &entry = m_items.at(m_filtered.at(index.row()));
    switch (role) {
    case NameRole:
    case Qt::DisplayRole:
        return entry.name;
    case CodeRole:
        return entry.code;
    default:
        return {};
    }
}

QHash<int, QByteArray> SearchableListController::roleNames() const
{
    return {{CodeRole, "code"}, {NameRole, "name"}};
}

bool SearchableListController::matches(int entry, const QString &key) const
{
    // `key` must come from searchKey. For "Đà Nẵng" made by of(), "da" matches the folded "da
    // nang", while "đà" matches only the name.
    const Keys &keys = m_keys[size_t(entry)];
    return keys.folded.contains(key) || keys.name.contains(key) || keys.code.contains(key);
}

void SearchableListController::setQuery(const QString &query)
{
    if (query == m_query) return;
    const QString key = searchKey(query);
    const int before = count();
    beginResetModel();
    // Going from "d" to "da" trims the current rows; going back to "d", or starting from an empty
    // key, rescans all entries.
    if (!m_key.isEmpty() && key.startsWith(m_key)) {
        // a longer query only narrows: whatever contains it contains the shorter one
        m_filtered.removeIf([&](int entry) { return !matches(entry, key); });
    } else {
        m_filtered.clear();
        for (int entry = 0; entry < int(m_items.size()); ++entry)
            if (key.isEmpty() || matches(entry, key)) m_filtered.append(entry);
    }
    m_query = query;
    m_key = key;
    endResetModel();
    emit queryChanged();
    // Emitted after the reset has ended, so listeners read the final rows.
    if (count() != before) emit countChanged();
}

EKycSearchableListModel SearchableListController::entryAt(int row) const
{
    if (row < 0 || row >= m_filtered.size()) return {};
    return m_items.at(m_filtered.at(row));
}

QList<EKycSearchableListModel> SearchableListController::filteredItems() const
{
    QList<EKycSearchableListModel> shown;
    shown.reserve(m_filtered.size());
    for (int entry : m_filtered) shown.append(m_items.at(entry));
    return shown;
}

} // namespace ekyc
