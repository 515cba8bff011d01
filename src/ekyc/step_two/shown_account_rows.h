#pragma once
#include <QAbstractListModel>
#include <QList>

#include "step_two/step_two_models.h"

namespace ekyc {

// The numbers of the selected length group as the list shows them: a model, so that the list
// makes rows only for the numbers in sight, however many the search offered (a QVariantList of
// them would be copied whole into the view at every change of the screen).
class ShownAccountRows : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { accountNumberRole = Qt::UserRole + 1, feeRole, feeOrigionalRole };

    using QAbstractListModel::QAbstractListModel;

    // The numbers of `all` in the length group `length`; the view is reset only when they changed.
    void show(const QList<EKycAccountListModel> &all, int length);
    const QList<EKycAccountListModel> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<EKycAccountListModel> m_rows;
    // what the rows were taken from: a list not copied since and the same group give the same rows
    const EKycAccountListModel *m_source = nullptr;
    qsizetype m_sourceSize = -1;
    int m_length = -1;
};

} // namespace ekyc
