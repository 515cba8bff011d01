#include "step_two/shown_account_rows.h"

namespace ekyc {

void ShownAccountRows::show(const QList<EKycAccountListModel> &all, int length)
{
    // the list is replaced whole by each search (implicitly shared, never edited in place), so its
    // data, size and the group say whether anything changed without comparing 100,000 rows
    if (all.constData() == m_source && all.size() == m_sourceSize && length == m_length) return;
    m_source = all.constData();
    m_sourceSize = all.size();
    m_length = length;
    QList<EKycAccountListModel> rows;
    for (const auto &account : all)
        if (account.accountLength == length) rows.append(account);
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ShownAccountRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ShownAccountRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const auto &row = m_rows.at(index.row());
    switch (role) {
    case accountNumberRole: return row.accountNumber;
    case feeRole: return row.fee;
    case feeOrigionalRole: return row.feeOrigional;
    default: return {};
    }
}

QHash<int, QByteArray> ShownAccountRows::roleNames() const
{
    return {{accountNumberRole, "accountNumber"}, {feeRole, "fee"}, {feeOrigionalRole, "feeOrigional"}};
}

} // namespace ekyc
