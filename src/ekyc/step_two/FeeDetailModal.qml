import QtQuick
import Ekyc

// The fee sheet: a full page over an 85 % black background, outside the routing history; "Đóng"
// closes it with a plain pop.
Item {
    id: sheet
    objectName: "feeDetailModal"

    Component.onCompleted: FeeDetailModalNotifier.initLstFeeDetailModel()

    Rectangle {
        anchors.fill: parent
        color: Theme.scrimSheet
        MouseArea { anchors.fill: parent; Accessible.ignored: true }   // keeps taps from the page below
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 18
            y: 24
            width: sheet.width - 36
            spacing: 12

            Item {
                objectName: "feeSheetClose"
                anchors.right: parent.right
                width: closeRow.implicitWidth
                height: closeRow.implicitHeight
                Row {
                    id: closeRow
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Đóng"
                        color: Theme.textOnColour
                        font: Theme.fontEmphasisLarge
                    }
                    EKycIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; name: "ic_close.png" }
                }
                MouseArea {
                    anchors.fill: parent
                    Accessible.role: Accessible.Button
                    Accessible.name: "Đóng"
                    onClicked: ModuleNavigator.dismissTop()
                }
            }

            Rectangle {
                width: parent.width
                height: table.implicitHeight
                radius: 8
                color: Theme.surface
                clip: true

                Column {
                    id: table
                    width: parent.width

                    Row {
                        height: 46
                        width: parent.width
                        Repeater {
                            model: ["Gói", "Phí đăng ký", "Ví dụ"]
                            Text {
                                textFormat: Text.PlainText
                                required property string modelData
                                width: table.width / 3
                                wrapMode: Text.Wrap
                                anchors.verticalCenter: parent.verticalCenter
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData
                                color: Theme.host
                                font: Theme.fontEmphasis
                            }
                        }
                    }

                    Repeater {
                        model: FeeDetailModalNotifier.rows
                        Rectangle {
                            id: feeRow
                            required property var modelData
                            objectName: "feeRow" + modelData.index
                            width: table.width
                            // grows with a text that wraps to more lines (larger text)
                            height: Math.max(73, packageText.height + 12, exampleText.height + 12, badge.height + 12)
                            color: modelData.index % 2 === 1 ? Theme.surface : Theme.stripe
                            Row {
                                anchors.fill: parent
                                Text {
                                    textFormat: Text.PlainText
                                    id: packageText
                                    width: parent.width / 3
                                    anchors.verticalCenter: parent.verticalCenter
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    text: feeRow.modelData.packageNameDescription
                                    color: Theme.textPrimary
                                    font: Theme.fontBodySmall
                                }
                                Item {
                                    width: parent.width / 3
                                    height: parent.height
                                    Rectangle {
                                        id: badge
                                        anchors.centerIn: parent
                                        width: Math.min(parent.width - 4, Math.max(100, feeText.implicitWidth + 16))
                                        height: Math.max(30, feeText.height + 8)
                                        radius: 15
                                        color: Theme.host
                                        Text {
                                            textFormat: Text.PlainText
                                            id: feeText
                                            anchors.centerIn: parent
                                            width: Math.min(implicitWidth, parent.parent.width - 20)
                                            horizontalAlignment: Text.AlignHCenter
                                            wrapMode: Text.Wrap
                                            text: feeRow.modelData.fee
                                            color: Theme.textOnColour
                                            font: Theme.fontBadge
                                        }
                                    }
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    id: exampleText
                                    width: parent.width / 3
                                    anchors.verticalCenter: parent.verticalCenter
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    text: feeRow.modelData.example
                                    color: Theme.textPrimary
                                    font: Theme.fontFootnote
                                    lineHeight: 0.9
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: picture.height + 16
                radius: 8
                color: Theme.surface
                Image {
                    id: picture
                    x: 8
                    y: 8
                    width: parent.width - 16
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/assets/images/img_bieuphi.png"
                }
            }
        }
    }
}
