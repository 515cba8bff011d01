import QtQuick
import Ekyc

// The numbers offered by the last search, for the selected length group: number, fee (or
// "Miễn phí") over the struck-through original fee, and "Chọn".
Rectangle {
    id: root
    property var accounts: []          // the rows of the selected group
    property bool hasAccounts: false   // anything offered at all
    property string selectingAccountNumber
    signal choose(string accountNumber)

    visible: hasAccounts
    implicitHeight: hasAccounts ? column.implicitHeight + 2 : 0
    color: Theme.surface
    radius: 8
    border.color: Theme.border
    border.width: 1

    Column {
        id: column
        x: 1
        y: 1
        width: root.width - 2

        Row {
            height: 46
            width: parent.width
            Text {
                width: parent.width - 97 - feeHeader.width
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 12
                text: "Số tài khoản"
                color: Theme.textPrimary
                font: Theme.fontEmphasisSmall
            }
            Text {
                id: feeHeader
                width: 110
                anchors.verticalCenter: parent.verticalCenter
                text: "Phí đăng ký"
                color: Theme.textPrimary
                font: Theme.fontEmphasisSmall
            }
            Text {
                width: 97
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: "Lựa chọn"
                color: Theme.textPrimary
                font: Theme.fontEmphasisSmall
            }
        }

        Repeater {
            model: root.accounts
            Rectangle {
                id: accountRow
                required property var modelData
                readonly property bool isFree: modelData.fee === "0"
                objectName: "accountRow_" + modelData.accountNumber
                width: column.width
                // taller when larger text wraps the fees
                height: Math.max(73, feeColumn.implicitHeight + 16)
                color: "transparent"

                Rectangle { width: parent.width; height: 1; color: Theme.divider }

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    Row {
                        width: parent.width - 97 - 110
                        leftPadding: 12
                        spacing: 6
                        anchors.verticalCenter: parent.verticalCenter
                        EKycIcon { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 14; name: "ic_account.png" }
                        Text {
                            objectName: "accountNumber"
                            anchors.verticalCenter: parent.verticalCenter
                            text: accountRow.modelData.accountNumber
                            textFormat: Text.PlainText
                            color: Theme.textPrimary
                            font: Theme.fontEmphasis
                        }
                    }
                    Column {
                        id: feeColumn
                        width: 110
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            objectName: "fee"
                            // a long fee wraps within its column instead of running under "Chọn"
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: accountRow.isFree ? "Miễn phí" : EKycStepTwoNotifier.formatFee(accountRow.modelData.fee)
                            color: Theme.host
                            font: Theme.fontEmphasisSmall
                        }
                        Text {
                            objectName: "feeOrigional"
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: EKycStepTwoNotifier.formatFee(accountRow.modelData.feeOrigional)
                            color: Theme.hint
                            font: Theme.fontFormerPrice
                        }
                    }
                    Item {
                        width: 97
                        height: 30
                        anchors.verticalCenter: parent.verticalCenter
                        EKycAccountListButton {
                            objectName: "chooseButton_" + accountRow.modelData.accountNumber
                            anchors.centerIn: parent
                            visible: root.selectingAccountNumber !== accountRow.modelData.accountNumber
                            isEnabled: root.selectingAccountNumber === ""
                            onTap: root.choose(accountRow.modelData.accountNumber)
                        }
                        EKycProgressCircle {
                            objectName: "choosingProgress"
                            anchors.centerIn: parent
                            width: 20
                            height: 20
                            visible: root.selectingAccountNumber === accountRow.modelData.accountNumber
                            color: Theme.host
                        }
                    }
                }
            }
        }
    }
}
