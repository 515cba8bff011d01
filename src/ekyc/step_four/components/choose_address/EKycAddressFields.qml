import QtQuick
import Ekyc

// The layout of an address section: the province box, then the district and ward boxes side by
// side, then the detail line. EKycChooseAddress and its loading placeholder both use it.
Column {
    id: root
    property string provinceText
    property string districtText
    property string wardText
    property bool interactive: true
    // the district box lists the districts of a chosen province, the ward box the wards of a
    // chosen district: until then there is nothing to open
    property bool districtOpen: true
    property bool wardOpen: true
    property bool isProvinceError: false
    property bool isDistrictError: false
    property bool isWardError: false
    property bool isAddressError: false
    property string addressHint: "Nhập địa chỉ chi tiết"
    property string initialAddress
    // the detail line starts again from `initialAddress` whenever this changes
    property var fieldKey

    signal provinceTapped()
    signal districtTapped()
    signal wardTapped()
    signal addressEdited(string text)
    signal addressLostFocus()

    spacing: 12

    EKycPlaceBox {
        objectName: "provinceBox"
        width: root.width
        label: "Tỉnh/ Thành phố"
        value: root.provinceText
        isError: root.isProvinceError
        interactive: root.interactive
        onTapped: root.provinceTapped()
    }

    Row {
        width: root.width
        spacing: 16
        EKycPlaceBox {
            objectName: "districtBox"
            width: (root.width - 16) / 2
            label: "Quận huyện"
            value: root.districtText
            isError: root.isDistrictError
            keepErrorSpace: true
            interactive: root.interactive && root.districtOpen
            onTapped: root.districtTapped()
        }
        EKycPlaceBox {
            objectName: "wardBox"
            width: (root.width - 16) / 2
            label: "Phường xã"
            value: root.wardText
            isError: root.isWardError
            keepErrorSpace: true
            interactive: root.interactive && root.wardOpen
            onTapped: root.wardTapped()
        }
    }

    EKycEditText {
        objectName: "addressField"
        width: root.width
        enabled: root.interactive
        title: "Địa chỉ chi tiết"
        hintText: root.addressHint
        maxLength: 70
        fieldKey: root.fieldKey
        initialText: root.initialAddress
        errorText: root.isAddressError ? "Vui lòng nhập trường này" : ""
        onCallback: (text) => root.addressEdited(text)
        onEditTextLostFocus: root.addressLostFocus()
    }
}
