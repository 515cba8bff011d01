#pragma once
#include "step_four/components/place_picker.h"

namespace ekyc {

// The state of an address section (EKycChooseAddress): province, district and ward chosen from
// the catalogue without branches.
//
// A new province lists its own districts and leaves no district or ward of the previous province
// behind (codes and ward list cleared), so the ward list never offers wards of another province;
// a new district clears the ward likewise.
class ChooseAddressController : public PlacePicker {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString initialWardCode MEMBER m_initialWardCode)
    Q_PROPERTY(QString wardName READ wardName NOTIFY changed)
    Q_PROPERTY(QString wardCode READ wardCode NOTIFY changed)
public:
    using PlacePicker::PlacePicker;

    void setInitialWardCode(const QString &code) { m_initialWardCode = code; }
    const QString &wardName() const { return m_wardName; }
    const QString &wardCode() const { return m_wardCode; }
    const QList<EKycSearchableListModel> &wardItems() const { return m_wardItems; }

    // The section is shown: the province list, and the names of the initial codes.
    Q_INVOKABLE void start();
    Q_INVOKABLE void chooseWard();
    void wardPicked(const EKycSearchableListModel &entry);

signals:
    void wardChosen(const ekyc::EKycSearchableListModel &entry);

private:
    void provinceChanged(const ProvinceInfos *province) override;
    void districtChanged(const DistrictsInfos *district) override;

    QString m_initialWardCode;
    QString m_wardName = notChosen;
    QString m_wardCode;
    QList<EKycSearchableListModel> m_wardItems;
};

} // namespace ekyc
