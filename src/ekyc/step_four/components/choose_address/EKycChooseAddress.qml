import QtQuick
import Ekyc

// An address: province, district and ward from the catalogue, and a free detail line. The
// section keeps the customer's choice itself and reports every choice; the screen stores it.
// Its inputs are read when it is first shown, except `initialAddress`, which the detail line
// takes again whenever `fieldKey` changes.
EKycAddressFields {
    id: root
    property var provinceInfos
    property string initialProvinceCode
    property string initialDistrictCode
    property string initialWardCode
    readonly property alias picker: picker

    signal provinceChanged(var entry)
    signal districtChanged(var entry)
    signal wardChanged(var entry)
    signal addressChanged(string text)

    provinceText: picker.provinceName
    districtText: picker.districtName
    districtOpen: picker.provinceCode !== ""
    wardOpen: picker.districtCode !== ""
    wardText: picker.wardName

    ChooseAddressController {
        id: picker
        provinceInfos: root.provinceInfos
        initialProvinceCode: root.initialProvinceCode
        initialDistrictCode: root.initialDistrictCode
        initialWardCode: root.initialWardCode
        onProvinceChosen: (entry) => root.provinceChanged(entry)
        onDistrictChosen: (entry) => root.districtChanged(entry)
        onWardChosen: (entry) => root.wardChanged(entry)
    }
    Component.onCompleted: picker.start()

    onProvinceTapped: picker.chooseProvince()
    onDistrictTapped: picker.chooseDistrict()
    onWardTapped: picker.chooseWard()
    onAddressEdited: (text) => root.addressChanged(text)
}
