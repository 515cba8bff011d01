#pragma once
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ekyc {

// One entry of an EKycDropDownButton list.
class EKycDropDownButtonModel {
    Q_GADGET
    QML_VALUE_TYPE(eKycDropDownButtonModel)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString tag MEMBER tag)
public:
    int index = 0;     // reported by the drop-down when the entry is chosen
    QString name;      // entry text
    QString tag;       // value the screen works with

    friend bool operator==(const EKycDropDownButtonModel &, const EKycDropDownButtonModel &) = default;
};

} // namespace ekyc
