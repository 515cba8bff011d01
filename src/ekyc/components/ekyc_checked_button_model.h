#pragma once
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ekyc {

// One choice of an EKycCheckedButtons row.
class EKycCheckedButtonModel {
    Q_GADGET
    QML_VALUE_TYPE(eKycCheckedButtonModel)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString tag MEMBER tag)
public:
    int index = 0;     // position in the row
    QString name;      // label text
    QString tag;       // value the screen works with

    // Keys "index", "name", "tag".
    Q_INVOKABLE QJsonObject toJson() const;
    static EKycCheckedButtonModel fromJson(const QJsonObject &json);

    friend bool operator==(const EKycCheckedButtonModel &, const EKycCheckedButtonModel &) = default;
};

} // namespace ekyc
