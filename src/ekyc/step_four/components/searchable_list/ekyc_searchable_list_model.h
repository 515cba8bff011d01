#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ekyc {

// One entry of a searchable list: a province, district, ward or branch.
class EKycSearchableListModel {
    Q_GADGET
    QML_VALUE_TYPE(eKycSearchableListModel)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString nameWithoutDiacritics MEMBER nameWithoutDiacritics)
public:
    QString code;                    // the province, district, ward or branch code
    QString name;                    // shown to the customer
    QString nameWithoutDiacritics;   // `name` folded to letters without diacritics

    // An entry whose folded name is worked out from the name.
    static EKycSearchableListModel of(const QString &code, const QString &name);

    friend bool operator==(const EKycSearchableListModel &, const EKycSearchableListModel &) = default;
};

} // namespace ekyc
