#pragma once
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "step_four/components/searchable_list/ekyc_searchable_list_model.h"

namespace ekyc {

// The rows of the full-screen searchable list and its filter. Each change of the query keeps,
// in the list's own order, the entries whose folded name, name or code contains the query,
// case ignored; the query is composed (NFC) but not folded. An empty query lists every entry.
class SearchableListController : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a picker makes one for each list it opens")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { CodeRole = Qt::UserRole + 1, NameRole };

    explicit SearchableListController(QList<EKycSearchableListModel> items, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    int count() const { return int(m_filtered.size()); }

    // The shown entry at a row (an empty entry outside the list).
    Q_INVOKABLE ekyc::EKycSearchableListModel entryAt(int row) const;
    const QList<EKycSearchableListModel> &items() const { return m_items; }
    QList<EKycSearchableListModel> filteredItems() const;

signals:
    void queryChanged();
    void countChanged();

private:
    // What the filter compares, worked out once per entry.
    struct Keys {
        QString folded, name, code;
    };
    bool matches(int entry, const QString &key) const;

    QList<EKycSearchableListModel> m_items;
    std::vector<Keys> m_keys;
    QList<int> m_filtered;   // positions in m_items, in order
    QString m_query;
    QString m_key;           // the query as compared
};

} // namespace ekyc
