import QtQuick
import Ekyc

// The numbers offered by the last search, for the selected length group: number, fee (or
// "Miễn phí") over the struck-through original fee, and "Chọn". The rows are a list view over the
// notifier's model: only the rows in sight are made, and beyond maxRowsShown rows the list
// scrolls within itself, so a search that offers thousands of numbers keeps the screen light.
Rectangle {
    id: root
    property var accounts: null        // the rows of the selected group (a list model)
    property int maxRowsShown: 6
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

        ListView {
            id: rows
            objectName: "accountRows"
            readonly property int rowHeight: 73
            width: column.width
            // as tall as its rows (taller ones when larger text wraps the fees), up to maxRowsShown
            height: Math.min(Math.max(contentHeight, count * rowHeight), root.maxRowsShown * rowHeight)
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            reuseItems: true
            model: root.accounts
            delegate: Rectangle {
                id: accountRow
                required property string accountNumber
                required property string fee
                required property string feeOrigional
                readonly property bool isFree: fee === "0"
                objectName: "accountRow_" + accountNumber
                width: ListView.view.width
                // taller when larger text wraps the fees
                height: Math.max(rows.rowHeight, feeColumn.implicitHeight + 16)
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
                            text: accountRow.accountNumber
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
                            textFormat: Text.PlainText
                            objectName: "fee"
                            // a long fee wraps within its column instead of running under "Chọn"
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: accountRow.isFree ? "Miễn phí" : EKycStepTwoNotifier.formatFee(accountRow.fee)
                            color: Theme.host
                            font: Theme.fontEmphasisSmall
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "feeOrigional"
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: EKycStepTwoNotifier.formatFee(accountRow.feeOrigional)
                            color: Theme.hint
                            font: Theme.fontFormerPrice
                        }
                    }
                    Item {
                        width: 97
                        height: 30
                        anchors.verticalCenter: parent.verticalCenter
                        EKycAccountListButton {
                            objectName: "chooseButton_" + accountRow.accountNumber
                            anchors.centerIn: parent
                            visible: root.selectingAccountNumber !== accountRow.accountNumber
                            isEnabled: root.selectingAccountNumber === ""
                            onTap: root.choose(accountRow.accountNumber)
                        }
                        EKycProgressCircle {
                            objectName: "choosingProgress"
                            anchors.centerIn: parent
                            width: 20
                            height: 20
                            visible: root.selectingAccountNumber === accountRow.accountNumber
                            color: Theme.host
                        }
                    }
                }
            }
        }
    }
}
