#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

#include "step_four/components/province_catalogue.h"
#include "step_four/components/searchable_list/searchable_list_opener.h"

namespace ekyc {

// What the address and branch sections share: the catalogue and initial codes they are given,
// the province and district chosen, and opening a searchable list. A section keeps the
// customer's choice itself and reports each choice by a signal; it never writes a state holder.
// Its inputs are read when start() is called (when the section is first shown).
class PlacePicker : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ekyc::ProvinceCatalogue provinceInfos READ provinceInfos WRITE setProvinceInfos)
    Q_PROPERTY(QString initialProvinceCode MEMBER m_initialProvinceCode)
    Q_PROPERTY(QString initialDistrictCode MEMBER m_initialDistrictCode)
    Q_PROPERTY(QString provinceName READ provinceName NOTIFY changed)
    Q_PROPERTY(QString districtName READ districtName NOTIFY changed)
    Q_PROPERTY(QString provinceCode READ provinceCode NOTIFY changed)
    Q_PROPERTY(QString districtCode READ districtCode NOTIFY changed)
    // true while a list is open: a second tap opens nothing
    Q_PROPERTY(bool isChoosing READ isChoosing NOTIFY changed)
public:
    static inline const QString notChosen = QStringLiteral("Chọn ...");

    // QML's: the lists open over the current module's screens.
    explicit PlacePicker(QObject *parent = nullptr);
    explicit PlacePicker(std::shared_ptr<SearchableListOpener> opener, QObject *parent = nullptr)
        : QObject(parent), m_opener(std::move(opener))
    {
    }

    const ProvinceCatalogue &provinceInfos() const { return m_catalogue; }
    void setProvinceInfos(const ProvinceCatalogue &catalogue) { m_catalogue = catalogue; }
    void setInitialCodes(const QString &province, const QString &district)
    {
        m_initialProvinceCode = province;
        m_initialDistrictCode = district;
    }

    const QString &provinceName() const { return m_provinceName; }
    const QString &districtName() const { return m_districtName; }
    const QString &provinceCode() const { return m_provinceCode; }
    const QString &districtCode() const { return m_districtCode; }
    bool isChoosing() const { return m_isChoosing; }

    const QList<EKycSearchableListModel> &provinceItems() const { return m_provinceItems; }
    const QList<EKycSearchableListModel> &districtItems() const { return m_districtItems; }

    // The province and district boxes: the list, then provincePicked or districtPicked with the
    // customer's choice. Before a province is chosen, the district box lists the districts of the
    // province now shown (none without one).
    Q_INVOKABLE void chooseProvince();
    Q_INVOKABLE void chooseDistrict();
    // A choice: the names and codes shown, the lists below it, then the signal.
    void provincePicked(const EKycSearchableListModel &entry);
    void districtPicked(const EKycSearchableListModel &entry);

signals:
    void changed();
    void provinceChosen(const ekyc::EKycSearchableListModel &entry);
    void districtChosen(const ekyc::EKycSearchableListModel &entry);

protected:
    // Opens the list; when the customer chooses, `picked` runs (unless this picker is gone).
    void openList(QList<EKycSearchableListModel> items, std::function<void(const EKycSearchableListModel &)> picked);
    // The province list and the initial province, for start().
    void startProvinces();
    // What lies below a new province or district, for each kind of section to clear or list.
    virtual void provinceChanged(const ProvinceInfos *province) = 0;
    virtual void districtChanged(const DistrictsInfos *district) = 0;

    ProvinceCatalogue m_catalogue;
    QString m_initialProvinceCode, m_initialDistrictCode;
    QString m_provinceName = notChosen, m_districtName = notChosen;
    QString m_provinceCode, m_districtCode;
    QList<EKycSearchableListModel> m_provinceItems, m_districtItems;

private:
    std::shared_ptr<SearchableListOpener> m_opener;
    bool m_isChoosing = false;
};

} // namespace ekyc
