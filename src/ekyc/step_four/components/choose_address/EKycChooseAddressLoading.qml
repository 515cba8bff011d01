import QtQuick
import Ekyc

// The address section while the catalogue loads: the same layout, inert.
EKycAddressFields {
    provinceText: "Đang tải ..."
    districtText: "Đang tải ..."
    wardText: "Đang tải ..."
    addressHint: "Đang tải..."
    interactive: false
}
