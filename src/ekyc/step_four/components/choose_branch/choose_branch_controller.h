#pragma once
#include "step_four/components/place_picker.h"

namespace ekyc {

// The state of a branch section (EKycChooseBranch): province, district and branch chosen from
// the catalogue with branches, and the chosen branch's address.
//
// A new province offers the province's own branches and clears the district and branch chosen
// before; a new district offers its branches and clears the branch.
class ChooseBranchController : public PlacePicker {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString initialBranchCode MEMBER m_initialBranchCode)
    Q_PROPERTY(QString branchName READ branchName NOTIFY changed)
    Q_PROPERTY(QString branchCode READ branchCode NOTIFY changed)
    Q_PROPERTY(QString branchAddress READ branchAddress NOTIFY changed)
public:
    using PlacePicker::PlacePicker;

    void setInitialBranchCode(const QString &code) { m_initialBranchCode = code; }
    const QString &branchName() const { return m_branchName; }
    const QString &branchCode() const { return m_branchCode; }
    const QString &branchAddress() const { return m_branchAddress; }
    const QList<EKycSearchableListModel> &branchItems() const { return m_branchItems; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void chooseBranch();
    void branchPicked(const EKycSearchableListModel &entry);

signals:
    // the branch, its address in the province's branch list ("" when it is not there), its name
    void branchChosen(const ekyc::EKycSearchableListModel &entry, const QString &address, const QString &name);

private:
    void provinceChanged(const ProvinceInfos *province) override;
    void districtChanged(const DistrictsInfos *district) override;
    void clearBranch();

    QString m_initialBranchCode;
    QString m_branchName = notChosen;
    QString m_branchCode, m_branchAddress;
    QList<EKycSearchableListModel> m_branchItems;
};

} // namespace ekyc
