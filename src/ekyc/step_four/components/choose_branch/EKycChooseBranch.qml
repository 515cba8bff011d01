import QtQuick
import Ekyc

// A branch of the bank: province, district and branch from the catalogue with branches, and
// the chosen branch's address. The section keeps the choice itself and reports every choice.
Column {
    id: root
    property var provinceInfos
    property string initialProvinceCode
    property string initialDistrictCode
    property string initialBranchCode
    property bool isBranchError: false
    readonly property alias picker: picker

    signal provinceChanged(var entry)
    signal districtChanged(var entry)
    // the branch, its address and its name
    signal branchChanged(var entry, string address, string name)

    spacing: 12

    ChooseBranchController {
        id: picker
        provinceInfos: root.provinceInfos
        initialProvinceCode: root.initialProvinceCode
        initialDistrictCode: root.initialDistrictCode
        initialBranchCode: root.initialBranchCode
        onProvinceChosen: (entry) => root.provinceChanged(entry)
        onDistrictChosen: (entry) => root.districtChanged(entry)
        onBranchChosen: (entry, address, name) => root.branchChanged(entry, address, name)
    }
    Component.onCompleted: picker.start()

    EKycPlaceBox {
        objectName: "provinceBox"
        width: root.width
        label: "Tỉnh/ Thành phố"
        value: picker.provinceName
        onTapped: picker.chooseProvince()
    }

    Row {
        width: root.width
        spacing: 16
        EKycPlaceBox {
            objectName: "districtBox"
            width: (root.width - 16) / 2
            label: "Quận huyện"
            value: picker.districtName
            keepErrorSpace: true
            // the districts and branches of a chosen province: nothing to open before
            interactive: picker.provinceCode !== ""
            onTapped: picker.chooseDistrict()
        }
        EKycPlaceBox {
            objectName: "branchBox"
            width: (root.width - 16) / 2
            label: "Chi nhánh"
            value: picker.branchName
            isError: root.isBranchError
            keepErrorSpace: true
            interactive: picker.provinceCode !== ""
            onTapped: picker.chooseBranch()
        }
    }

    EKycMediumText {
        objectName: "branchAddressLabel"
        visible: picker.branchAddress !== ""
        width: root.width
        text: "Địa chỉ chi tiết"
        fontSize: 14
    }
    Text {
        objectName: "branchAddress"
        visible: picker.branchAddress !== ""
        width: root.width
        text: picker.branchAddress
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font: Theme.fontBody
        wrapMode: Text.Wrap
    }
}
