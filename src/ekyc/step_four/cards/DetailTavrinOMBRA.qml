import QtQuick
import Ekyc

// The digital-banking package: what the eKYC package allows and costs, on a light grey panel.
Rectangle {
    id: root
    implicitWidth: 328
    implicitHeight: column.implicitHeight + 32
    radius: 8
    color: Theme.panel

    component CheckedItem: Row {
        property alias text: label.text
        property bool bold: false
        spacing: 8
        EKycIcon { anchors.verticalCenter: parent.verticalCenter; name: "ic_checked.png"; width: 16; height: 11 }
        Text {
            id: label
            width: column.width - 24
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font: parent.bold ? Theme.fontEmphasis : Theme.fontBody
            wrapMode: Text.Wrap
        }
    }
    component Indented: Text {
        x: 24
        width: column.width - 24
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font: Theme.fontBodySmall
        wrapMode: Text.Wrap
    }

    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 8

        Text {
            width: column.width
            text: "Gói dịch vụ Tavrin OMBRA"
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font: Theme.fontEmphasisLarge
        }
        CheckedItem { text: "Hạn mức giao dịch"; bold: true }
        Indented { text: "Nhận tiền và gửi vào tài khoản và gửi tiết kiệm: Không giới hạn" }
        Indented { text: "Chuyển khoản hoặc thanh toán: Tối đa 50 triệu đồng/ lần/ngày và tối đa 100 triệu đồng/ tháng" }
        Indented { text: "Nếu có nhu cầu tăng hạn mức giao dịch, Quý khách vui lòng tới chi nhánh Tavrin" }
        CheckedItem { text: "Miễn phí duy trì dịch vụ" }
        CheckedItem { text: "Miễn phí chuyển khoản và giao dịch" }
        CheckedItem { text: "Miễn phí nhận OTP và Biến động số dư qua ứng dụng Tavrin OMBRA" }
    }
}
