// The address and branch sections without pixels: what they show, what each box lists, and what
// each choice reports, on a small catalogue of two provinces. The list opener answers as the
// customer would: with an entry of the offered list, or by going back.
#include <QtTest>

#include "step_four/components/choose_address/choose_address_controller.h"
#include "step_four/components/choose_branch/choose_branch_controller.h"

using namespace ekyc;

namespace {

BranchInfos branch(const QString &code, const QString &name, const QString &address)
{
    return {name, code, QStringLiteral("BRANCH"), address};
}

DistrictsInfos district(const QString &code, const QString &name, QList<WardsInfos> wards, QList<BranchInfos> branches = {})
{
    return {name, code, QStringLiteral("Quận"), wards, branches};
}

WardsInfos ward(const QString &code, const QString &name) { return {name, code, QStringLiteral("Phường"), code}; }

// Hà Nội (01): Ba Đình (001) with two wards, Hoàn Kiếm (002) with one; branches in Ba Đình and
// one province branch only in the province's own list. Đà Nẵng (48): Hải Châu (490).
ProvinceCatalogue catalogue()
{
    ProvinceInfos hanoi{QStringLiteral("Thành phố Hà Nội"), QStringLiteral("01"), QStringLiteral("Thành phố"),
                        {district("001", "Quận Ba Đình", {ward("00001", "Phường Phúc Xá"), ward("00004", "Phường Trúc Bạch")},
                                  {branch("B01", "Chi nhánh Ba Đình", "1 Đội Cấn"), branch("B09", "Phòng giao dịch Kim Mã", "")}),
                         district("002", "Quận Hoàn Kiếm", {ward("00037", "Phường Hàng Bạc")},
                                  {branch("B02", "Chi nhánh Hoàn Kiếm", "2 Hàng Bạc")})},
                        {branch("B01", "Chi nhánh Ba Đình", "1 Đội Cấn"), branch("B02", "Chi nhánh Hoàn Kiếm", "2 Hàng Bạc"),
                         branch("B03", "Chi nhánh Thủ Đô", "3 Tràng Tiền")}};
    ProvinceInfos danang{QStringLiteral("Thành phố Đà Nẵng"), QStringLiteral("48"), QStringLiteral("Thành phố"),
                         {district("490", "Quận Hải Châu", {ward("20194", "Phường Thạch Thang")},
                                   {branch("B48", "Chi nhánh Đà Nẵng", "48 Bạch Đằng")})},
                         {branch("B48", "Chi nhánh Đà Nẵng", "48 Bạch Đằng")}};
    return {{hanoi, danang}};
}

// Answers each list with the entry of that code (or goes back for ""), and keeps what it was offered.
class ScriptedOpener : public SearchableListOpener {
public:
    QStringList answers;
    QList<QStringList> offered;   // the codes of each list opened

    QCoro::Task<std::optional<EKycSearchableListModel>> open(QList<EKycSearchableListModel> items) override
    {
        QStringList codes;
        for (const auto &item : items) codes << item.code;
        offered << codes;
        const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
        for (const auto &item : items)
            if (!answer.isEmpty() && item.code == answer) co_return item;
        co_return std::nullopt;
    }
};

// A section shown with these initial codes, opening its lists with the opener.
std::unique_ptr<ChooseAddressController> started(const std::shared_ptr<ScriptedOpener> &opener, const QString &province,
                                                 const QString &district, const QString &ward)
{
    auto picker = std::make_unique<ChooseAddressController>(opener);
    picker->setProvinceInfos(catalogue());
    picker->setInitialCodes(province, district);
    picker->setInitialWardCode(ward);
    picker->start();
    return picker;
}

QStringList shown(const ChooseAddressController &picker)
{
    return {picker.provinceName(), picker.districtName(), picker.wardName()};
}

QStringList codes(const ChooseAddressController &picker)
{
    return {picker.provinceCode(), picker.districtCode(), picker.wardCode()};
}

} // namespace

class TestPlacePickers : public QObject {
    Q_OBJECT
private slots:
    void initialCodesShowTheirNamesAtOnce()
    {
        const auto opener = std::make_shared<ScriptedOpener>();
        auto owned = started(opener, "01", "001", "00004");
        ChooseAddressController &picker = *owned;
        QCOMPARE(shown(picker), QStringList({"Thành phố Hà Nội", "Quận Ba Đình", "Phường Trúc Bạch"}));
        QCOMPARE(picker.provinceItems().size(), 2);
        QVERIFY(picker.districtItems().isEmpty());
        // the ward list, opened first, comes from the initial codes
        picker.chooseWard();
        QCOMPARE(opener->offered, QList<QStringList>({{"00001", "00004"}}));
    }

    void nothingChosenShowsChoose()
    {
        const auto opener = std::make_shared<ScriptedOpener>();
        // a province the catalogue does not hold; a ward without a district is not looked up
        auto owned = started(opener, "77", "", "00001");
        ChooseAddressController &picker = *owned;
        QCOMPARE(shown(picker), QStringList({"Chọn ...", "Chọn ...", "Chọn ..."}));
        QCOMPARE(codes(picker), QStringList({"", "", ""}));
    }

    void cascadeReportsEachChoice()
    {
        const auto opener = std::make_shared<ScriptedOpener>();
        auto owned = started(opener, "", "", "");
        ChooseAddressController &picker = *owned;
        QSignalSpy provinces(&picker, &ChooseAddressController::provinceChosen);
        QSignalSpy districts(&picker, &ChooseAddressController::districtChosen);
        QSignalSpy wards(&picker, &ChooseAddressController::wardChosen);
        opener->answers = {"01", "002", "00037"};
        picker.chooseProvince();
        picker.chooseDistrict();
        picker.chooseWard();
        QCOMPARE(opener->offered, QList<QStringList>({{"01", "48"}, {"001", "002"}, {"00037"}}));
        QCOMPARE(shown(picker), QStringList({"Thành phố Hà Nội", "Quận Hoàn Kiếm", "Phường Hàng Bạc"}));
        QCOMPARE(codes(picker), QStringList({"01", "002", "00037"}));
        QCOMPARE(provinces.size(), 1);
        QCOMPARE(provinces.first().first().value<EKycSearchableListModel>(),
                 EKycSearchableListModel({"01", "Thành phố Hà Nội", "Thanh pho Ha Noi"}));
        QCOMPARE(districts.first().first().value<EKycSearchableListModel>().code, QString("002"));
        QCOMPARE(wards.first().first().value<EKycSearchableListModel>().name, QString("Phường Hàng Bạc"));
    }

    // A new province leaves nothing of the old one: the ward box offers no ward of another
    // province before a district of the new one is chosen.
    void newProvinceLeavesNoWardOfTheOldOne()
    {
        const auto opener = std::make_shared<ScriptedOpener>();
        auto owned = started(opener, "01", "001", "00001");
        ChooseAddressController &picker = *owned;
        picker.chooseWard();   // the Ba Đình wards are now listed
        opener->answers = {"48"};
        picker.chooseProvince();
        QCOMPARE(shown(picker), QStringList({"Thành phố Đà Nẵng", "Chọn ...", "Chọn ..."}));
        QCOMPARE(codes(picker), QStringList({"48", "", ""}));
        QSignalSpy wards(&picker, &ChooseAddressController::wardChosen);
        opener->answers = {"00004"};   // a Ba Đình ward, were it still offered
        picker.chooseWard();
        QCOMPARE(opener->offered.last(), QStringList());
        QCOMPARE(wards.size(), 0);
        opener->answers = {"490", "20194"};
        picker.chooseDistrict();
        QCOMPARE(opener->offered.last(), QStringList({"490"}));
        QCOMPARE(codes(picker), QStringList({"48", "490", ""}));
        picker.chooseWard();
        QCOMPARE(opener->offered.last(), QStringList({"20194"}));
        QCOMPARE(codes(picker), QStringList({"48", "490", "20194"}));
    }

    void newDistrictClearsTheWard()
    {
        const auto opener = std::make_shared<ScriptedOpener>();
        auto owned = started(opener, "01", "001", "00001");
        ChooseAddressController &picker = *owned;
        opener->answers = {"002"};
        picker.chooseDistrict();
        QCOMPARE(shown(picker), QStringList({"Thành phố Hà Nội", "Quận Hoàn Kiếm", "Chọn ..."}));
        QCOMPARE(picker.wardCode(), QString());
        QCOMPARE(picker.wardItems().size(), 1);
    }

    void goingBackChangesNothing()
    {
        const auto opener = std::make_shared<ScriptedOpener>();
        auto owned = started(opener, "01", "001", "00001");
        ChooseAddressController &picker = *owned;
        QSignalSpy changes(&picker, &ChooseAddressController::changed);
        QSignalSpy provinces(&picker, &ChooseAddressController::provinceChosen);
        QSignalSpy districts(&picker, &ChooseAddressController::districtChosen);
        QSignalSpy wards(&picker, &ChooseAddressController::wardChosen);
        picker.chooseProvince();
        picker.chooseDistrict();
        picker.chooseWard();
        QCOMPARE(opener->offered.size(), 3);
        QCOMPARE(shown(picker), QStringList({"Thành phố Hà Nội", "Quận Ba Đình", "Phường Phúc Xá"}));
        QCOMPARE(provinces.size() + districts.size() + wards.size(), 0);
        QCOMPARE(changes.size(), 6);   // only the list opening and closing
        QVERIFY(!picker.isChoosing());
    }

    void branchSection()
    {
        const auto opener = std::make_shared<ScriptedOpener>();
        ChooseBranchController picker(opener);
        picker.setProvinceInfos(catalogue());
        picker.setInitialCodes("01", "001");
        picker.setInitialBranchCode("B03");
        picker.start();
        QCOMPARE(QStringList({picker.provinceName(), picker.districtName(), picker.branchName(), picker.branchAddress()}),
                 QStringList({"Thành phố Hà Nội", "Quận Ba Đình", "Chi nhánh Thủ Đô", "3 Tràng Tiền"}));
        QSignalSpy branches(&picker, &ChooseBranchController::branchChosen);

        // before a district, the branch box lists the initial district's branches
        opener->answers = {"B09"};
        picker.chooseBranch();
        QCOMPARE(opener->offered.last(), QStringList({"B01", "B09"}));
        // a branch missing from the province's own list has no address
        QCOMPARE(branches.last().at(1).toString(), QString());
        QCOMPARE(branches.last().at(2).toString(), QString("Phòng giao dịch Kim Mã"));
        QVERIFY(picker.branchAddress().isEmpty());

        // a district replaces the branch list and clears the branch shown
        opener->answers = {"002"};
        picker.chooseDistrict();
        QCOMPARE(QStringList({picker.branchName(), picker.branchCode(), picker.branchAddress()}),
                 QStringList({"Chọn ...", "", ""}));
        opener->answers = {"B02"};
        picker.chooseBranch();
        QCOMPARE(opener->offered.last(), QStringList({"B02"}));
        QCOMPARE(branches.last().first().value<EKycSearchableListModel>().code, QString("B02"));
        QCOMPARE(branches.last().at(1).toString(), QString("2 Hàng Bạc"));
        QCOMPARE(picker.branchAddress(), QString("2 Hàng Bạc"));

        // a province offers its own branches and clears district and branch
        opener->answers = {"48", "B48"};
        picker.chooseProvince();
        QCOMPARE(QStringList({picker.districtName(), picker.districtCode(), picker.branchName(), picker.branchCode()}),
                 QStringList({"Chọn ...", "", "Chọn ...", ""}));
        picker.chooseBranch();
        QCOMPARE(opener->offered.last(), QStringList({"B48"}));
        QCOMPARE(picker.branchAddress(), QString("48 Bạch Đằng"));
    }
};

QTEST_GUILESS_MAIN(TestPlacePickers)
#include "test_place_pickers.moc"
